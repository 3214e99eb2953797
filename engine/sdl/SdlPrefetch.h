#pragma once
// Pages a window's first frame needs, decoded while the window opens.
#include <string>
#include <vector>

namespace engine::sdl {

// Starts decoding these textures' files (names as sprites give them, e.g. "atlas/UI-0-…") on
// threads of their own. The next window's painter takes them and uploads each on its own
// thread where it is first drawn; a name without a file is skipped here and reported there.
void PrefetchPages(const std::vector<std::string>& textures);
// Waits for and frees the decodes no painter took (a window that did not open).
void DropPrefetchedPages();

}  // namespace engine::sdl
