/*
 * Turns a marked-up string into positioned, coloured line pieces and queues them for drawing.
 * Parse strips the tags and cuts the plain text into style runs and breakable atoms. DoFlow
 * measures the atoms and assigns them to lines, and BuildLayout turns the lines into aligned
 * pieces and link boxes. Text::layout() drives this chain and keeps its results in a cache that
 * the other Text methods share, so they call it before they read the parse or the boxes. Best fit
 * runs the flow repeatedly at different sizes before the final build.
 */
#include "engine/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/TextMeasure.h"

namespace engine {
namespace detail {
// The number goes into the cache keys, so a change in it makes layouts and preferred sizes be
// computed again.
uint64_t TextMeasurerGeneration();
}

namespace {

// Slack for float rounding in size comparisons, so a text exactly as wide as its rectangle still
// fits.
constexpr float kEps = 0.01f;

// ---------------------------------------------------------------- UTF-8

size_t CodePointLength(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + len > s.size()) return 1;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return len;
}

// Expects the len that CodePointLength gave for the same position. For C3 A9 with len 2 this is
// (0x03 << 6) | 0x29 = 0xE9. With len 1 the raw byte is returned, so a stray byte becomes a code
// point below 0x100 and flows as part of a word.
uint32_t Decode(std::string_view s, size_t i, size_t len) {
    auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
    switch (len) {
        case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        default: return b(0);
    }
}

// Scripts written without spaces: a line may break before and after each character. Korean
// puts spaces between its words, so Hangul breaks at spaces like Latin and Cyrillic.
bool IsHangul(uint32_t cp) { return (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xFFA0 && cp <= 0xFFDC); }
bool IsCjk(uint32_t cp) {
    // Must come first, because the ranges below also cover the Hangul blocks 0x3130 to 0x318F and
    // 0xFFA0 to 0xFFDC. Hangul syllables lie outside the ranges and need no test.
    if (IsHangul(cp)) return false;
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that must not start a line / end a line.
bool IsClosing(uint32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
        case 0x300D: case 0x300F: case 0x3011: case 0xFF09: case 0x3009: case 0x300B: case 0x30FC: case 0x2026:
        case ',': case '.': case '!': case '?': case ':': case ';': case ')': case ']': case '}': case '%':
            return true;
        default: return false;
    }
}
bool IsOpening(uint32_t cp) {
    switch (cp) {
        case 0x300C: case 0x300E: case 0x3010: case 0xFF08: case 0x3008: case 0x300A:
            return true;
        default: return false;
    }
}

// ---------------------------------------------------------------- rich text

struct NamedColor { const char* name; uint32_t rgba; };
// Packed as 0xRRGGBBAA. Names must be lower case, since ParseColor lowers its input before
// comparing.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffffff}, {"black", 0x000000ff}, {"blue", 0x0000ffff}, {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff}, {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff}, {"gray", 0x808080ff}, {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff}, {"navy", 0x000080ff}, {"olive", 0x808000ff},
    {"orange", 0xffa500ff}, {"purple", 0x800080ff}, {"red", 0xff0000ff}, {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff}, {"white", 0xffffffff}, {"yellow", 0xffff00ff},
};

std::string Lower(std::string_view s) {
    std::string o(s);
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 0x7F can be where char is signed.
    for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

// Trims outer spaces, then takes off one matching pair of quotes; spaces inside the quotes stay.
// The result points into the caller's string, so it has to be copied to outlive it.
std::string_view Unquote(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    // The size test keeps a lone quote character from being taken as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a name from kNamed, in either case and with optional
// quotes. On failure it returns false and leaves out as it was.
bool ParseColor(std::string_view v, Color& out) {
    v = Unquote(v);
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        // Checking each digit first keeps the -1 from Hex out of the arithmetic below.
        for (char c : h)
            if (Hex(c) < 0) return false;
        auto byte = [&](size_t i) { return static_cast<float>(Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.f; };
        // Multiplying by 17 doubles the digit, as 8 * 17 = 136 = 0x88. So #f80 gives 1, 136/255
        // and 0, with alpha 1.
        auto nib = [&](size_t i) { return static_cast<float>(Hex(h[i]) * 17) / 255.f; };
        if (h.size() == 6 || h.size() == 8) {
            out = {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.f};
            return true;
        }
        if (h.size() == 3 || h.size() == 4) {
            out = {nib(0), nib(1), nib(2), h.size() == 4 ? nib(3) : 1.f};
            return true;
        }
        return false;
    }
    std::string name = Lower(v);
    for (auto& n : kNamed)
        if (name == n.name) {
            out = {static_cast<float>((n.rgba >> 24) & 0xff) / 255.f, static_cast<float>((n.rgba >> 16) & 0xff) / 255.f,
                   static_cast<float>((n.rgba >> 8) & 0xff) / 255.f, static_cast<float>(n.rgba & 0xff) / 255.f};
            return true;
        }
    return false;
}

// A stretch of `plain` with one style; end is exclusive. The runs follow each other without gaps,
// and color has a meaning only when hasColor is set. link is an index into Parsed::links.
struct Run {
    uint32_t begin = 0, end = 0;   // bytes of `plain`
    Color color;
    bool hasColor = false;
    int link = -1;
};

enum class AtomKind : uint8_t { Word, Cjk, Space, Newline };

// The smallest unit the flow places whole. An atom and the glued atoms after it form a group that
// moves to the next line together.
struct Atom {
    uint32_t begin = 0, len = 0;   // bytes of `plain`
    uint32_t cps = 0;
    uint16_t run = 0;
    AtomKind kind = AtomKind::Word;
    bool glue = false;             // no line break allowed before this atom
};

struct Parsed {
    std::string plain;
    std::vector<Run> runs;
    std::vector<std::string> links;
    std::vector<Atom> atoms;
    int cps = 0;
};

// For "Hi <color=red>you</color>!" plain becomes "Hi you!" with the runs [0,3), [3,6) in red and
// [6,7). The atoms are "Hi", a space, "you" and "!", the last one glued to "you". Empty text gives
// one empty run and no atoms.
void Parse(const std::string& src, bool rich, Parsed& p) {
    p = {};
    // Stacks, so that a closing tag brings back the enclosing style: after an inner blue ends
    // inside red, the text is red again. A closing tag with nothing open is swallowed without
    // effect.
    std::vector<Color> colors;
    std::vector<int> linkStack;
    auto style = [&](Run& r) {
        r.hasColor = !colors.empty();
        if (r.hasColor) r.color = colors.back();
        r.link = linkStack.empty() ? -1 : linkStack.back();
    };
    auto openRun = [&] {
        Run r;
        r.begin = r.end = static_cast<uint32_t>(p.plain.size());
        style(r);
        // Replacing a run that got no text keeps neighbouring tags from leaving empty runs behind.
        if (!p.runs.empty() && p.runs.back().begin == p.runs.back().end) p.runs.back() = r;
        else p.runs.push_back(r);
    };
    openRun();
    for (size_t i = 0; i < src.size();) {
        if (rich && src[i] == '<') {
            size_t close = src.find('>', i + 1);
            size_t nextOpen = src.find('<', i + 1);
            // A '<' opens a tag only if a '>' comes before the next '<'. In "a < b <b>x</b>" the
            // first '<' therefore stays as text and the second starts a tag.
            if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
                std::string_view body(src.data() + i + 1, close - i - 1);
                size_t eq = body.find('=');
                std::string name = Lower(body.substr(0, eq));
                std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
                bool known = true;
                Color c;
                if (name == "color" && eq != std::string_view::npos && ParseColor(value, c)) colors.push_back(c);
                else if (name == "/color") { if (!colors.empty()) colors.pop_back(); }
                else if (name == "link") {
                    // Each opening tag takes a new index, even for an id used before, so two links
                    // with the same id keep separate boxes.
                    linkStack.push_back(static_cast<int>(p.links.size()));
                    p.links.emplace_back(Unquote(value));
                } else if (name == "/link") { if (!linkStack.empty()) linkStack.pop_back(); }
                else if (name == "b" || name == "/b" || name == "i" || name == "/i" || name == "/size" ||
                         (name == "size" && eq != std::string_view::npos)) {}
                else known = false;
                // A recognised tag adds nothing to plain and starts a new run. Otherwise control
                // falls through and the '<' is copied like an ordinary character.
                if (known) {
                    openRun();
                    i = close + 1;
                    continue;
                }
            }
        }
        p.plain.push_back(src[i]);
        p.runs.back().end = static_cast<uint32_t>(p.plain.size());
        ++i;
    }
    // A tag at the very end leaves an empty last run. The size test keeps the single run of an
    // empty text.
    if (p.runs.size() > 1 && p.runs.back().begin == p.runs.back().end) p.runs.pop_back();

    // Atoms: words, spaces, single CJK characters and line feeds, never across runs.
    std::string_view s(p.plain);
    bool glueNext = false;
    for (size_t r = 0; r < p.runs.size(); ++r) {
        const Run& run = p.runs[r];
        for (size_t i = run.begin; i < run.end;) {
            size_t len = CodePointLength(s, i);
            uint32_t cp = Decode(s, i, len);
            ++p.cps;
            AtomKind kind = cp == '\n' ? AtomKind::Newline : (cp == ' ' || cp == '\t') ? AtomKind::Space : IsCjk(cp) ? AtomKind::Cjk : AtomKind::Word;
            // A carriage return counts as a space, so in a CR LF pair only the line feed ends the
            // line.
            if (cp == '\r') kind = AtomKind::Space;
            Atom* last = p.atoms.empty() ? nullptr : &p.atoms.back();
            bool sameRun = last && last->run == r;
            // Words and spaces grow while kind and run stay the same. CJK characters and line
            // feeds each get their own atom, so a break can fall between two CJK characters.
            if (sameRun && kind == last->kind && (kind == AtomKind::Word || kind == AtomKind::Space)) {
                last->len += static_cast<uint32_t>(len);
                ++last->cps;
            } else {
                Atom a;
                a.begin = static_cast<uint32_t>(i);
                a.len = static_cast<uint32_t>(len);
                a.cps = 1;
                a.run = static_cast<uint16_t>(r);
                a.kind = kind;
                bool prevText = last && (last->kind == AtomKind::Word || last->kind == AtomKind::Cjk);
                // Two word atoms in a row mean a tag split one word, as in "un<b>do</b>", so the
                // second is glued and the word stays whole. A word after a CJK character may start
                // a line unless an opening mark precedes it.
                if (kind == AtomKind::Word) a.glue = prevText && (last->kind == AtomKind::Word || glueNext);
                else if (kind == AtomKind::Cjk) a.glue = prevText && (IsClosing(cp) || glueNext);
                // Covers marks that are not CJK, such as a comma right after a CJK character: the
                // word atom that begins with the mark sticks to that character.
                if (kind == AtomKind::Word && prevText && IsClosing(cp)) a.glue = true;
                p.atoms.push_back(a);
            }
            // Carried over run borders, so a tag between an opening bracket and the next character
            // does not allow a break there.
            glueNext = (kind == AtomKind::Word || kind == AtomKind::Cjk) && IsOpening(cp);
            i += len;
        }
    }
}

// ---------------------------------------------------------------- line flow

struct Placed {
    uint32_t begin = 0, len = 0, cps = 0;
    float x = 0, w = 0;
    int line = 0;
    uint16_t run = 0;
    bool hidden = false;   // a line feed or a space swallowed at a wrapped line start
};

// Result of one DoFlow call. The object is reused between calls to save allocations, so it
// describes the size flowed last.
struct Flow {
    std::vector<Placed> placed;
    std::vector<float> lineWidth;   // without trailing spaces
    std::vector<float> atomWidth;
    int lines = 1;
    float maxWidth = 0;
    bool wordBroken = false;        // a line broke where no break is allowed
};

// Greedy filling: each group goes on the current line if it fits, else on a new one, and is cut
// between characters when even an empty line is too narrow. With wrap off, line feeds alone end a
// line and width is ignored.
void DoFlow(const Parsed& p, TextMeasurer& m, const std::string& font, int size, float width, bool wrap, Flow& f) {
    f.placed.clear();
    f.lineWidth.clear();
    f.wordBroken = false;
    const auto& atoms = p.atoms;
    std::string_view s(p.plain);
    f.atomWidth.resize(atoms.size());
    for (size_t i = 0; i < atoms.size(); ++i)
        f.atomWidth[i] = atoms[i].kind == AtomKind::Newline ? 0.f : m.Width(s.substr(atoms[i].begin, atoms[i].len), font, size);

    int line = 0;
    // x is the pen position including trailing spaces; content is the line's width without them.
    // At 10 per character "ab cd" goes to x 20, 30, 50 and content 20, 20, 50: the space counts
    // once a word follows it.
    float x = 0, content = 0;
    bool empty = true, wrapped = false;
    auto breakLine = [&](bool byWrap) {
        f.lineWidth.push_back(content);
        ++line;
        x = content = 0;
        empty = true;
        wrapped = byWrap;
    };
    // Extends the last piece when the new bytes follow directly on the same line and in the same
    // run, so a line ends up with one piece per run rather than one per atom.
    auto put = [&](uint32_t b, uint32_t len, uint32_t cps, float w, uint16_t run) {
        if (!f.placed.empty()) {
            Placed& l = f.placed.back();
            if (!l.hidden && l.line == line && l.run == run && l.begin + l.len == b) {
                l.len += len, l.cps += cps, l.w += w;
                x += w, content = x, empty = false;
                return;
            }
        }
        f.placed.push_back({b, len, cps, x, w, line, run, false});
        x += w, content = x, empty = false;
    };

    size_t n = atoms.size();
    for (size_t i = 0; i < n;) {
        const Atom& a = atoms[i];
        if (a.kind == AtomKind::Newline) {
            // Recorded as hidden with zero width, so the line feed counts as a character but is
            // not drawn.
            f.placed.push_back({a.begin, a.len, a.cps, x, 0, line, a.run, true});
            breakLine(false);
            ++i;
            continue;
        }
        if (a.kind == AtomKind::Space) {
            if (wrap && empty && wrapped) {
                f.placed.push_back({a.begin, a.len, a.cps, x, 0, line, a.run, true});
            } else {
                float keep = content;
                // No width test here: a space may hang over the right edge, and the break comes
                // before the next word.
                put(a.begin, a.len, a.cps, f.atomWidth[i], a.run);
                content = keep;  // trailing spaces do not widen the line
                empty = false;
            }
            ++i;
            continue;
        }
        size_t j = i + 1;
        float gw = f.atomWidth[i];
        while (j < n && atoms[j].glue) gw += f.atomWidth[j++];
        if (!wrap || x + gw <= width + kEps) {
            for (size_t k = i; k < j; ++k) put(atoms[k].begin, atoms[k].len, atoms[k].cps, f.atomWidth[k], atoms[k].run);
            i = j;
            continue;
        }
        // Retries the same group on an empty line. The second time it either fits or is broken
        // below, so the loop cannot stall.
        if (!empty) {
            breakLine(true);
            continue;
        }
        // Wider than a whole line: break between characters.
        for (size_t k = i; k < j; ++k) {
            const Atom& g = atoms[k];
            for (uint32_t b = g.begin; b < g.begin + g.len;) {
                auto len = static_cast<uint32_t>(CodePointLength(s, b));
                float cw = m.Width(s.substr(b, len), font, size);
                // The test for empty puts at least one character on each line, even at width 0.
                // With width 25 and 10 per character, "abcde" becomes "ab", "cd" and "e".
                if (!empty && x + cw > width + kEps) {
                    breakLine(true);
                    f.wordBroken = true;
                }
                put(b, len, 1, cw, g.run);
                b += len;
            }
        }
        i = j;
    }
    f.lineWidth.push_back(content);
    // No text means 0 lines, though lineWidth still has one entry. A final line feed opens another
    // line, so "a\n" has 2.
    f.lines = atoms.empty() ? 0 : line + 1;
    f.maxWidth = 0;
    for (float w : f.lineWidth) f.maxWidth = std::max(f.maxWidth, w);
}

}  // namespace

// ---------------------------------------------------------------- cache

struct Text::Cache {
    // parse
    std::string parsedText;
    bool parsedRich = false;
    bool parsedValid = false;
    Parsed parsed;
    // layout
    struct Key {
        std::string font;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false, rich = false;
        HorizontalWrapMode h{};
        VerticalWrapMode v{};
        TextAnchor align{};
        float lineSpacing = 0;
        Rect rect{};
        uint64_t gen = 0;
        bool operator==(const Key&) const = default;
    };
    Key key;
    bool layoutValid = false;
    TextLayout layout;
    // Working space for layout(), kept between calls for its allocated vectors.
    Flow flow;
    // preferred sizes
    Key prefKey;
    bool prefValid = false;
    float prefWidth = 0, prefHeight = 0;
};

Text::Text() : cache_(std::make_unique<Cache>()) {}
// Defined here because Cache is incomplete in the header, and unique_ptr needs the full type to
// delete it.
Text::~Text() = default;

namespace {

// Holds references, so it must not outlive the call that builds it.
struct Ctx {
    const Parsed& p;
    TextMeasurer& m;
    const std::string& font;
    float lineSpacing;
};

// A spacing that is not finite counts as 1, and a negative result becomes 0. Callers must
// therefore expect a height of 0 before dividing by it.
float LineHeightAt(Ctx& c, int size) {
    float lh = c.m.LineHeight(c.font, size) * (std::isfinite(c.lineSpacing) ? c.lineSpacing : 1.f);
    return std::max(0.f, lh);
}

// With `whole`, a size at which a word had to be broken does not count as fitting.
bool FitsAt(Ctx& c, Flow& f, int size, Rect r, bool wrap, bool whole) {
    DoFlow(c.p, c.m, c.font, size, r.width, wrap, f);
    float lh = LineHeightAt(c, size);
    return f.maxWidth <= r.width + kEps && static_cast<float>(f.lines) * lh <= r.height + kEps && !(whole && f.wordBroken);
}

// The largest size from lo to hi that fits, or 0. Larger sizes only ever need more room, so
// the sizes that fit form a prefix.
int LargestFitting(Ctx& c, Flow& f, int lo, int hi, Rect r, bool wrap, bool whole) {
    if (FitsAt(c, f, hi, r, wrap, whole)) return hi;
    int best = 0, a = lo, b = hi - 1;
    while (a <= b) {
        int mid = a + (b - a) / 2;
        if (FitsAt(c, f, mid, r, wrap, whole)) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    return best;
}

void BuildLayout(Ctx& c, Flow& f, int size, Rect r, bool wrap, VerticalWrapMode vmode, TextAnchor align, Color base, TextLayout& L) {
    // Flows again even after best fit, because f still holds the last size tried, which need not
    // be the chosen one.
    DoFlow(c.p, c.m, c.font, size, r.width, wrap, f);
    L = {};
    L.fontSize = size;
    L.lineCount = f.lines;
    L.characterCount = c.p.cps;
    L.width = f.maxWidth;
    L.lineHeight = LineHeightAt(c, size);
    float lh = L.lineHeight;
    L.height = static_cast<float>(f.lines) * lh;
    L.fits = f.maxWidth <= r.width + kEps && L.height <= r.height + kEps;
    L.wordBroken = f.wordBroken;
    L.links = c.p.links;
    int visible = f.lines;
    // Keeps whole lines only: a height of 100 with lines of 40 shows 2 of 4. A rectangle lower
    // than one line shows none.
    if (vmode == VerticalWrapMode::Truncate && L.height > r.height + kEps)
        visible = lh > 0 ? std::clamp(static_cast<int>(std::floor((r.height + kEps) / lh)), 0, f.lines) : f.lines;
    L.visibleLineCount = visible;

    float block = static_cast<float>(visible) * lh;
    // Relies on TextAnchor listing three rows of left, center, right. MiddleRight is 5, which
    // gives column 2 and row 1; reordering the enum would misplace text.
    int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    // y grows upwards, and top is the upper edge of the visible block. For a rectangle from 0 to
    // 100 and a block of 40, middle gives 70. A block of 140 gives 120, so it sticks out equally
    // at both ends.
    float top = row == 0 ? r.yMax() : row == 1 ? r.yMax() - (r.height - block) * 0.5f : r.y + block;
    auto lineX = [&](int line) {
        // Trailing spaces are not in lineWidth, so they do not shift centered or right-aligned
        // lines.
        float w = line < static_cast<int>(f.lineWidth.size()) ? f.lineWidth[static_cast<size_t>(line)] : 0.f;
        return col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
    };
    auto fs = static_cast<float>(size);
    for (const Placed& pl : f.placed) {
        // Pieces are stored in line order, so the first one past the visible lines ends the loop.
        if (pl.line >= visible) break;
        // Counted before hidden pieces are skipped, so line feeds on the shown lines are included.
        L.visibleCharacterCount += static_cast<int>(pl.cps);
        if (pl.hidden) continue;
        const Run& run = c.p.runs[pl.run];
        // With a lineTop of 100, a line height of 40 and size 32, the baseline below comes to 100
        // - 4 - 25.6 = 70.4.
        float lineTop = top - static_cast<float>(pl.line) * lh;
        TextLayout::Piece pc;
        pc.utf8 = c.p.plain.substr(pl.begin, pl.len);
        pc.hasColor = run.hasColor;
        pc.color = run.hasColor ? run.color : base;
        pc.link = run.link;
        pc.line = pl.line;
        pc.x = lineX(pl.line) + pl.x;
        pc.width = pl.w;
        // The glyphs' em box sits in the middle of the line; the baseline is a fifth of an em
        // above the box's bottom.
        pc.baselineY = lineTop - (lh - fs) * 0.5f - fs * 0.8f;
        if (run.link >= 0) {
            // Covers the full line height, with y at the bottom of the line. Neighbouring boxes of
            // one link are joined, so a colour change inside a link does not split it, while a
            // link that wraps gets a box on each line.
            Rect box{pc.x, lineTop - lh, pc.width, lh};
            if (!L.linkBoxes.empty() && L.linkBoxes.back().link == run.link &&
                std::fabs(L.linkBoxes.back().box.xMax() - box.x) < kEps && L.linkBoxes.back().box.y == box.y)
                L.linkBoxes.back().box.width += box.width;
            else
                L.linkBoxes.push_back({run.link, box});
        }
        L.pieces.push_back(std::move(pc));
    }
}

Rect RectOrEmpty(const Text& t) {
    RectTransform* rt = t.rectTransform();
    return rt ? rt->rect() : Rect{};
}

}  // namespace

// The fields are public and can change at any time, so each call compares them with the cached
// inputs. The reference returned points into the cache, and a later call may overwrite it; copy
// the layout to keep it.
const TextLayout& Text::layout() const {
    Cache& c = *cache_;
    if (!c.parsedValid || c.parsedRich != supportRichText || c.parsedText != text) {
        Parse(text, supportRichText, c.parsed);
        c.parsedText = text;
        c.parsedRich = supportRichText;
        c.parsedValid = true;
        // Both results were made from the old parse, and the keys do not contain the text, so they
        // have to be dropped here.
        c.layoutValid = false;
        c.prefValid = false;
    }
    Cache::Key k{font, fontSize, resizeTextMinSize, resizeTextMaxSize, resizeTextForBestFit, supportRichText,
                 horizontalOverflow, verticalOverflow, alignment, lineSpacing, RectOrEmpty(*this),
                 detail::TextMeasurerGeneration()};
    if (c.layoutValid && k == c.key) {
        // Colour changes need no new flow.
        for (auto& pc : c.layout.pieces)
            if (!pc.hasColor) pc.color = color;
        return c.layout;
    }
    Ctx ctx{c.parsed, TextMeasurer::Current(), font, lineSpacing};
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    int size = std::max(1, fontSize);
    if (resizeTextForBestFit) {
        // Taking min and max lets the two limits be given in either order, and the floor of 1
        // keeps 0 free as the sign for no fit.
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int hi = std::max(1, std::max(resizeTextMinSize, resizeTextMaxSize));
        // A smaller size with whole words reads better than a larger one with a word cut in two.
        size = LargestFitting(ctx, c.flow, lo, hi, k.rect, wrap, true);
        // Second pass, now accepting broken words. If that finds nothing either, the smallest size
        // is used and the text overflows or is truncated.
        if (size == 0) size = LargestFitting(ctx, c.flow, lo, hi, k.rect, wrap, false);
        if (size == 0) size = lo;
    }
    BuildLayout(ctx, c.flow, size, k.rect, wrap, verticalOverflow, alignment, color, c.layout);
    c.key = std::move(k);
    c.layoutValid = true;
    return c.layout;
}

// Works on its own flow and layout, so the cached layout keeps its size and the caller owns the
// result.
TextLayout Text::Generate(int size) const {
    layout();  // brings the parse up to date
    Cache& c = *cache_;
    Ctx ctx{c.parsed, TextMeasurer::Current(), font, lineSpacing};
    TextLayout L;
    Flow f;
    BuildLayout(ctx, f, std::max(1, size), RectOrEmpty(*this), horizontalOverflow == HorizontalWrapMode::Wrap, verticalOverflow,
                alignment, color, L);
    return L;
}

std::string Text::plainText() const {
    layout();
    return cache_->parsed.plain;
}

// Computes both preferred sizes in one go, at fontSize even when best fit is on. preferredHeight()
// relies on this and just reads the stored height.
float Text::preferredWidth() const {
    layout();
    Cache& c = *cache_;
    Cache::Key k = c.key;
    k.gen = detail::TextMeasurerGeneration();
    if (!c.prefValid || !(k == c.prefKey)) {
        Ctx ctx{c.parsed, TextMeasurer::Current(), font, lineSpacing};
        Flow f;
        int size = std::max(1, fontSize);
        DoFlow(c.parsed, ctx.m, font, size, std::numeric_limits<float>::infinity(), false, f);
        // Has to be read before the second flow, which overwrites f with the wrapped lines.
        c.prefWidth = f.maxWidth;
        Rect r = RectOrEmpty(*this);
        DoFlow(c.parsed, ctx.m, font, size, r.width, horizontalOverflow == HorizontalWrapMode::Wrap, f);
        c.prefHeight = static_cast<float>(f.lines) * LineHeightAt(ctx, size);
        c.prefKey = k;
        c.prefValid = true;
    }
    return c.prefWidth;
}

float Text::preferredHeight() const {
    preferredWidth();
    return cache_->prefHeight;
}

// Tests the point in local space, where the boxes lie. Lines cut off by truncation have no boxes,
// so their links cannot be hit.
std::string Text::GetLinkAt(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    const TextLayout& L = layout();
    if (L.linkBoxes.empty()) return {};
    Vector2 local = rt->ScreenToLocal(screenPoint);
    for (auto& lb : L.linkBoxes)
        if (lb.box.Contains(local) && lb.link >= 0 && lb.link < static_cast<int>(L.links.size()))
            return L.links[static_cast<size_t>(lb.link)];
    return {};
}

void Text::Submit(RenderList& out) {
    if (text.empty()) return;
    DrawContext ctx;
    if (!BeginDraw(ctx)) return;
    const TextLayout& L = layout();
    float scale = ctx.toWorld.scaleY();
    // The layout stays in local units; the world scale affects the glyph size here and the
    // positions through toWorld. Size 32 at scale 1.5 is drawn at 48, and never below 1.
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(L.fontSize) * scale)));
    for (const auto& pc : L.pieces) {
        // A colour tag sets the hue; the widget's alpha still fades it.
        Color col = DrawColor(pc.hasColor ? Color{pc.color.r, pc.color.g, pc.color.b, pc.color.a * color.a} : color, ctx);
        if (col.a <= 0) continue;
        // Leaves out pieces entirely outside the clip rectangle. The box runs from a quarter line
        // below the baseline to three quarters above it.
        if (ctx.clipped) {
            Vector2 a = ctx.toWorld.Apply({pc.x, pc.baselineY - L.lineHeight * 0.25f});
            Vector2 b = ctx.toWorld.Apply({pc.x + pc.width, pc.baselineY + L.lineHeight * 0.75f});
            // min and fabs keep the width and height from going negative when the transform
            // mirrors an axis.
            Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            if (!box.Overlaps(ctx.clip)) continue;
        }
        RenderItem it = NewItem(ctx);
        it.kind = RenderItem::Kind::Text;
        it.text.utf8 = pc.utf8;
        it.text.font = font;
        it.text.size = px;
        it.text.baseline = ctx.toWorld.Apply({pc.x, pc.baselineY});
        it.text.color = col;
        out.items.push_back(std::move(it));
    }
}

}  // namespace engine
