/*
 * Draws a DrawList into a 32-bit memory surface through SDL's software renderer, then hands the
 * pixels back or saves them as a PNG. Create makes the surface, the renderer and the painter in
 * that order, as each needs the one before, and the destructor takes them down in reverse. SavePng
 * encodes whatever the surface holds at that moment, so Render has to run first. The picture is
 * encoded into a string and written to disk only once it is complete.
 */
#include "OffscreenTarget.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include "Core/OutputFile.hpp"
#include "SdlPainter.hpp"
#include "engine/Core/Log.hpp"

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, const SpriteStore& store, Log& log) {
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  t->width_ = width;
  t->height_ = height;
  t->log_ = &log;
  t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!t->surface_) {
    log.Error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
    return nullptr;
  }
  t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
  if (!t->renderer_) {
    log.Error(std::string("cannot start the software renderer: ") + SDL_GetError());
    // Leaving here destroys t, and its destructor frees the surface already made and skips what is
    // still null.
    return nullptr;
  }
  SDL_Surface* surface = t->surface_;
  // The lambda keeps the bare pointer, which stays valid because the painter is destroyed before
  // the surface.
  t->painter_ = std::make_unique<SdlPainter>(t->renderer_, store, [surface] { return surface; });
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  painter_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::Render(const DrawList& list, FramePixels* out) {
  painter_->Paint(list);
  // SDL queues drawing commands; unless they are flushed, the surface may still hold the old
  // pixels when it is read below.
  SDL_RenderFlush(renderer_);
  if (!out) return true;
  out->width = width_;
  out->height = height_;
  out->rgba.resize(static_cast<size_t>(width_) * height_);
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  for (int y = 0; y < height_; ++y) {
    // The pitch counts bytes and may be more than width * 4, so the row is found by bytes before
    // the cast.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
    for (int x = 0; x < width_; ++x) {
      const uint32_t argb = row[x];
      // Turns ARGB into RGBA by moving alpha to the low byte: 0xFF102030 becomes 0x102030FF.
      out->rgba[static_cast<size_t>(y) * width_ + x] = (argb << 8) | (argb >> 24);
    }
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return true;
}

const PaintStats& OffscreenTarget::LastStats() const { return painter_->LastStats(); }

#ifndef __EMSCRIPTEN__  // the browser build writes no pictures
namespace {
// An SDL stream that collects what is written into a text: SDL_image does
// not report a failing write (a full disk) through a file stream, so the
// picture is made in memory and written out with every write checked.
size_t AppendTo(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  return count;
}
Sint64 SizeOf(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
// Ignores the requested offset: writes are only ever appended, so the position is the current
// length.
Sint64 SeekEnd(SDL_RWops* rw, Sint64, int) { return SizeOf(rw); }
// Frees the stream alone; the string belongs to SavePng.
int Close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool WriteFile(const std::string& file, const std::string& bytes, std::string& problem) {
  const int fd = OpenOutputFile(file, false, problem);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so the loop goes on from `done`; one interrupted by
    // a signal is tried again.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      problem = n < 0 ? std::strerror(errno) : "nothing written";
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Some write errors show up only on closing, so success is not reported before this.
  if (::close(fd) != 0) {
    problem = std::strerror(errno);
    return false;
  }
  return true;
}
}  // namespace
#endif

bool OffscreenTarget::SavePng(const std::string& file) {
  SDL_RenderFlush(renderer_);
#ifdef __EMSCRIPTEN__
  // The browser build leaves the PNG library out: the page takes its own.
  log_->Error("cannot write " + file + ": screenshots are not made in the browser build");
  return false;
#else
  std::string png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    log_->Error("cannot write " + file + ": " + SDL_GetError());
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  rw->write = AppendTo;
  rw->size = SizeOf;
  rw->seek = SeekEnd;
  rw->close = Close;
  // The 1 makes SDL_image close the stream through Close, so rw must not be touched afterwards.
  if (IMG_SavePNG_RW(surface_, rw, 1) != 0) {
    log_->Error("cannot write " + file + ": " + IMG_GetError());
    return false;
  }
  std::string problem;
  if (!WriteFile(file, png, problem)) {
    log_->Error("cannot write " + file + ": " + problem);
    return false;
  }
  return true;
#endif
}

}  // namespace engine
