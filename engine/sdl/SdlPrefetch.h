#pragma once
// Pages a window's first frame needs, decoded while the window opens.
#include <functional>
#include <string>
#include <vector>

namespace engine::sdl {

// Starts decoding these textures' files (names as sprites give them, e.g. "atlas/UI-0-…") on
// threads of their own. The next window's painter takes them and uploads each on its own
// thread where it is first drawn; a name without a file is skipped here and reported there.
void PrefetchPages(const std::vector<std::string>& textures);
// The same, with the names found by `lookup` on a thread of its own (reading the atlas index
// takes a while). It may use the resources: the next painter waits for it before it is made,
// so nothing else may touch them until a window has opened (or DropPrefetchedPages).
void PrefetchPages(std::function<std::vector<std::string>()> lookup);
// Waits for and frees the decodes no painter took (a window that did not open).
void DropPrefetchedPages();
// Waits until every decode started so far has read its file; the next painter still takes them.
void WaitForPrefetchedPages();

}  // namespace engine::sdl
