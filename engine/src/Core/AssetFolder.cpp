#include "LoadContext.hpp"

#include <algorithm>

namespace engine {

namespace fs = std::filesystem;

std::vector<fs::path> ListAssetFolder(const fs::path& dir, const std::string& label, const std::string& extension,
                                      bool recursive) {
  auto named = [&](const fs::path& where) {
    const fs::path inside = where.lexically_relative(dir);
    return inside.empty() || inside == "." ? label : label + "/" + inside.generic_string();
  };
  auto refuse = [&](const fs::path& where, const std::error_code& ec) {
    throw LoadError(named(where) + ": cannot be read (" + ec.message() + ")");
  };
  std::vector<fs::path> files;
  std::error_code ec;
  const fs::file_status folder = fs::status(dir, ec);
  if (folder.type() == fs::file_type::not_found) return files;  // an absent folder holds nothing
  if (ec) refuse(dir, ec);
  if (!fs::is_directory(folder)) throw LoadError(label + ": is not a folder");

  // Every step with its error code: the throwing forms would escape as a
  // filesystem_error instead of naming the folder.
  auto consider = [&](const fs::directory_entry& entry) {
    std::error_code statusError;
    const fs::file_status status = entry.status(statusError);
    // A dangling link (an editor's lock file) is not an asset; a loop or a
    // refusal is a broken one.
    if (status.type() == fs::file_type::not_found) return;
    if (statusError) refuse(entry.path(), statusError);
    if (fs::is_regular_file(status) && entry.path().extension() == extension) files.push_back(entry.path());
  };
  if (recursive) {
    fs::recursive_directory_iterator it(dir, ec), end;
    if (ec) refuse(dir, ec);
    fs::path last = dir;
    while (it != end) {
      consider(*it);
      last = it->path();
      it.increment(ec);
      if (ec) refuse(last, ec);
    }
  } else {
    fs::directory_iterator it(dir, ec), end;
    if (ec) refuse(dir, ec);
    while (it != end) {
      consider(*it);
      it.increment(ec);
      if (ec) refuse(dir, ec);
    }
  }
  std::sort(files.begin(), files.end());  // the same order on every machine
  return files;
}

}  // namespace engine
