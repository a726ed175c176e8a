// The game's components register themselves from their own files.
namespace game {
const char* LibraryName() { return "warpling_game"; }
}  // namespace game
