/*
 * Breaks styled text into lines and positions it in a box, then answers which link lies at a
 * point. LayoutText works in passes: Fragments cuts and measures the spans, a greedy loop fills
 * lines with the pieces, each line's pieces merge into runs with boxes and baselines, and a last
 * pass shifts everything for alignment. Alignment has to wait until the end because it needs the
 * widest line and the total height. The link queries use the finished run boxes.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine::ui {
namespace {

// A piece of one span, measured in that span's style. The text is a view into the RichText, which
// must stay alive and unchanged while pieces exist.
struct Fragment {
    std::string_view text;
    int span = 0;
    bool space = false;
    bool newline = false;
    float width = 0;
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Cuts spans into words, runs of spaces and line breaks; a word may cross spans ("<b>He</b>llo").
std::vector<Fragment> Fragments(const RichText& text, IFontMetrics& metrics) {
    std::vector<Fragment> out;
    for (int s = 0; s < static_cast<int>(text.spans.size()); ++s) {
        std::string_view t = text.spans[s].text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                out.push_back({t.substr(i, 1), s, false, true, 0});
                ++i;
                continue;
            }
            bool space = IsSpace(t[i]);
            std::size_t j = i;
            while (j < t.size() && t[j] != '\n' && IsSpace(t[j]) == space) ++j;
            // A word that crosses spans comes out as several fragments with no space between them
            // ("He", then "llo"); LayoutText joins them again when it measures the word.
            Fragment f{t.substr(i, j - i), s, space, false, 0};
            f.width = metrics.MeasureWidth(f.text, text.spans[s].style);
            out.push_back(f);
            i = j;
        }
    }
    return out;
}

struct Placed {
    std::string_view text;
    int span;
    bool space;
    float width;
};

}  // namespace

// Bytes in the UTF-8 character that starts with this byte: 0xE2 >> 4 is 0xE, so 3. A stray
// continuation byte counts as 1, so a caller stepping through the text always moves forward.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

TextLayout LayoutText(const RichText& text, const TextLayoutOptions& options, IFontMetrics& metrics) {
    TextLayout layout;
    layout.links = text.links;
    // A width of 0 or less means unbounded, so only line breaks in the text start new lines.
    const bool wrap = options.wrap && options.width > 0;
    const float maxWidth = options.width;
    auto fragments = Fragments(text, metrics);

    std::vector<std::vector<Placed>> lines(1);
    // Runs parallel to lines, one entry each: the span whose style gives a line its height if
    // nothing is placed on it. -1 stands for a text without spans.
    std::vector<int> lineSpanHint(1, text.spans.empty() ? -1 : 0);
    float x = 0;
    std::vector<Placed> pendingSpaces;

    auto newLine = [&](int spanHint) {
        lines.emplace_back();
        lineSpanHint.push_back(spanHint);
        x = 0;
        // Spaces waiting at a break are dropped, so they neither widen the old line nor indent the
        // new one.
        pendingSpaces.clear();
    };
    auto place = [&](Placed p) {
        lines.back().push_back(p);
        x += p.width;
    };

    std::size_t i = 0;
    while (i < fragments.size()) {
        const Fragment& f = fragments[i];
        if (f.newline) {
            newLine(f.span);
            ++i;
            continue;
        }
        if (f.space) {
            // Held back until the next word shows whether they stay on this line or vanish at a
            // wrap.
            pendingSpaces.push_back({f.text, f.span, true, f.width});
            ++i;
            continue;
        }
        // The whole word: fragments up to the next space or line break.
        std::size_t j = i;
        float wordWidth = 0;
        while (j < fragments.size() && !fragments[j].space && !fragments[j].newline) wordWidth += fragments[j++].width;
        float spaceWidth = 0;
        for (auto& s : pendingSpaces) spaceWidth += s.width;

        // With a width of 100, x at 60, a space of 5 and a word of 40 make 105, so the word moves
        // down. An empty line is never left this way, as a word too long for it would gain nothing
        // and leave a blank line behind.
        if (wrap && !lines.back().empty() && x + spaceWidth + wordWidth > maxWidth) {
            newLine(f.span);
            spaceWidth = 0;
        }
        for (auto& s : pendingSpaces) place(s);
        pendingSpaces.clear();

        // Reached with too little room only when the line holds no earlier word: the word is wider
        // than a line, or leading spaces have used up part of it.
        if (wrap && wordWidth > maxWidth - x) {
            // Longer than a line: broken between characters, as many as fit on each line.
            for (std::size_t k = i; k < j; ++k) {
                const Fragment& part = fragments[k];
                const TextStyle& style = text.spans[part.span].style;
                std::string_view rest = part.text;
                while (!rest.empty()) {
                    std::size_t fit = 0;
                    float fitWidth = 0;
                    std::size_t pos = 0;
                    while (pos < rest.size()) {
                        std::size_t next = pos + Utf8SequenceLength(static_cast<unsigned char>(rest[pos]));
                        next = std::min(next, rest.size());
                        float w = metrics.MeasureWidth(rest.substr(0, next), style);
                        // The first character on an empty line is accepted even if it is too wide.
                        // Without that exception a very narrow box would never take a character
                        // and the loop would not end.
                        if (x + w > maxWidth && !(fit == 0 && lines.back().empty())) break;
                        fit = next;
                        fitWidth = w;
                        pos = next;
                        if (x + w > maxWidth) break;  // one character alone on a line
                    }
                    // Nothing fitted behind what is already on the line; on the fresh line the
                    // next pass takes at least one character.
                    if (fit == 0) {
                        newLine(part.span);
                        continue;
                    }
                    place({rest.substr(0, fit), part.span, false, fitWidth});
                    rest.remove_prefix(fit);
                    // No break after the last piece, so the following word can continue on the
                    // same line.
                    if (!rest.empty()) newLine(part.span);
                }
            }
        } else {
            for (std::size_t k = i; k < j; ++k) place({fragments[k].text, fragments[k].span, false, fragments[k].width});
        }
        i = j;
    }
    // Spaces at the very end still take room (a label may end in a space).
    for (auto& s : pendingSpaces) place(s);

    // Lines to runs: neighbours of one span merge; metrics come from the tallest style on the line.
    float y = 0;
    float widest = 0;
    TextStyle fallback;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        auto& placed = lines[li];
        FontLineMetrics lm{};
        if (placed.empty()) {
            int hint = lineSpanHint[li];
            // An empty line still has height, taken from the span of the break that began it, or
            // from a default style when the text has no spans.
            lm = metrics.LineMetrics(hint >= 0 && hint < static_cast<int>(text.spans.size()) ? text.spans[hint].style : fallback);
        }
        for (auto& p : placed) {
            auto m = metrics.LineMetrics(text.spans[p.span].style);
            lm.ascent = std::max(lm.ascent, m.ascent);
            lm.descent = std::max(lm.descent, m.descent);
            lm.lineHeight = std::max(lm.lineHeight, m.lineHeight);
        }
        // Spacing applies between lines, not after the last: two lines of 20 at a spacing of 1.5
        // take 30 + 20 = 50.
        float lineHeight = lm.lineHeight * (li + 1 < lines.size() ? options.lineSpacing : 1.0f);
        // A spacing below 1 can't press a line under its ascent plus descent.
        TextLine line{y, std::max(lineHeight, lm.ascent + lm.descent), 0, y + lm.ascent};

        std::size_t firstRun = layout.runs.size();
        float rx = 0;
        float trimmedWidth = 0;
        for (std::size_t k = 0; k < placed.size();) {
            std::size_t e = k;
            while (e < placed.size() && placed[e].span == placed[k].span) ++e;
            const TextSpan& span = text.spans[placed[k].span];
            // The pieces are consecutive bytes of the span's text, so the run is one view.
            const char* begin = placed[k].text.data();
            // Holds because spaces are dropped only at line breaks, so no bytes are missing
            // between two pieces of a span on one line.
            const char* end = placed[e - 1].text.data() + placed[e - 1].text.size();
            std::string runText(begin, end);
            float w = 0;
            for (std::size_t q = k; q < e; ++q) w += placed[q].width;
            auto m = metrics.LineMetrics(span.style);
            TextRun run;
            run.text = std::move(runText);
            run.style = span.style;
            run.link = span.link;
            run.line = static_cast<int>(li);
            run.baseline = line.baseline;
            // The box uses the run's own metrics on the shared baseline: with the baseline at 20,
            // a run with an ascent of 12 starts at 8.
            run.box = {rx, line.baseline - m.ascent, w, m.ascent + m.descent};
            layout.runs.push_back(std::move(run));
            rx += w;
            bool anyWord = false;
            for (std::size_t q = k; q < e; ++q) anyWord |= !placed[q].space;
            if (anyWord) {
                float trailing = 0;
                // Trailing spaces stay in the run's box but not in the line's width, so they don't
                // shift centred or right-aligned text: a word of 20 plus a space of 5 counts as
                // 20. A run of spaces alone leaves the width at the last word before it.
                for (std::size_t q = e; q-- > k && placed[q].space;) trailing += placed[q].width;
                trimmedWidth = rx - trailing;
            }
            k = e;
        }
        line.width = trimmedWidth;
        widest = std::max(widest, line.width);
        // Horizontal alignment within the box (or within the widest line when unbounded).
        layout.lines.push_back(line);
        for (std::size_t r = firstRun; r < layout.runs.size(); ++r) layout.runs[r].line = static_cast<int>(li);
        y += line.height;
    }
    float contentHeight = y;
    float boxWidth = options.width > 0 ? options.width : widest;
    float boxHeight = options.height > 0 ? options.height : contentHeight;
    float dy = 0;
    // Content taller than the box gives a negative shift and sticks out equally at both ends: 40
    // in a box of 30 starts at -5.
    if (options.vAlign == VAlign::Middle) dy = (boxHeight - contentHeight) * 0.5f;
    if (options.vAlign == VAlign::Bottom) dy = boxHeight - contentHeight;

    Rect bounds;
    for (auto& run : layout.runs) {
        const TextLine& line = layout.lines[run.line];
        float dx = 0;
        // A line of 60 in a box of 100 moves right by 20. Each line has its own shift, while dy is
        // the same for the whole text.
        if (options.hAlign == HAlign::Center) dx = (boxWidth - line.width) * 0.5f;
        if (options.hAlign == HAlign::Right) dx = boxWidth - line.width;
        run.box.x += dx;
        run.box.y += dy;
        run.baseline += dy;
        bounds = Union(bounds, run.box);
    }
    for (auto& line : layout.lines) {
        line.top += dy;
        line.baseline += dy;
    }
    layout.bounds = bounds;
    return layout;
}

// One box per line the link touches. Runs are stored in line order, so comparing with the last
// matching line is enough to join a link that changes style midway. A negative index gives no
// boxes, since it marks runs without a link.
std::vector<Rect> TextLayout::LinkBoxes(int link) const {
    std::vector<Rect> boxes;
    int lastLine = -1;
    for (auto& run : runs) {
        if (run.link != link || link < 0) continue;
        if (run.line == lastLine && !boxes.empty()) {
            boxes.back() = Union(boxes.back(), run.box);
        } else {
            boxes.push_back(run.box);
        }
        lastLine = run.line;
    }
    return boxes;
}

int TextLayout::LinkAt(Vec2 local) const {
    for (auto& run : runs) {
        if (run.link >= 0 && run.box.Contains(local)) return run.link;
    }
    return -1;
}

const std::string* TextLayout::LinkIdAt(Vec2 local) const {
    int l = LinkAt(local);
    // The pointer leads into this layout's own links, so it must not be kept longer than the
    // layout. Null means no link there.
    return l >= 0 && l < static_cast<int>(links.size()) ? &links[l] : nullptr;
}

}  // namespace engine::ui
