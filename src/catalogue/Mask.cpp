#include "catalogue/Mask.h"

#include "catalogue/Cp1252.h"

namespace kavrion {

namespace {

// Thrown inside compile() only, to leave the nested reading at once.
struct Fault {
    std::size_t position;
};

unsigned char byteAt(std::string_view text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

// The character, with a to z in upper case, that a step accepts alone or with its other case.
std::optional<unsigned char> plainCharacter(const std::bitset<256> &accepts)
{
    const std::size_t count = accepts.count();
    if (count == 0 || count > 2) return std::nullopt;
    unsigned first = 0;
    while (!accepts[first]) ++first;
    const unsigned char upper = Cp1252::toUpperAscii(static_cast<unsigned char>(first));
    const bool letter = upper >= 'A' && upper <= 'Z';
    if (letter ? (count == 2 && accepts[upper] && accepts[upper + ('a' - 'A')]) : count == 1) {
        return upper;
    }
    return std::nullopt;
}

}  // namespace

InvalidMaskError::InvalidMaskError(std::string_view pattern, std::size_t position)
    : CatalogueError("'" + std::string(pattern) + "' is an invalid mask at (" + std::to_string(position) + ")"),
      m_pattern(pattern),
      m_position(position)
{
}

Mask::Mask(std::string_view pattern) : m_pattern(pattern)
{
    try {
        compile();
        classify();
        buildSegments();
    } catch (const Fault &fault) {
        m_faultPosition = fault.position;
        m_steps.clear();
        m_segments.clear();
        m_shape = Shape::General;
        m_literal.clear();
        m_requiredText.clear();
    }
}

void Mask::compile()
{
    const std::string_view p = m_pattern;
    std::size_t runs = 0;
    bool inRun = false;  // the last step is a run, with nothing but "*" and "?" read since
    std::size_t i = 0;
    while (i < p.size()) {
        const unsigned char c = byteAt(p, i);
        if (c == '*') {
            if (!inRun) {
                if (++runs > kMaxRuns) throw Fault{i + 1};
                m_steps.push_back(Step{true, {}});
                inRun = true;
            }
            ++i;
            continue;
        }
        if (c == '?') {
            // Dropped after a run; it does not end the run either.
            if (!inRun) m_steps.push_back(Step{false, std::bitset<256>{}.set()});
            ++i;
            continue;
        }
        Step step;
        if (c == '[') {
            i = readSet(i, step);
        } else {
            const unsigned char upper = Cp1252::toUpperAscii(c);
            step.accepts.set(upper);
            if (upper >= 'A' && upper <= 'Z') step.accepts.set(upper + ('a' - 'A'));
            ++i;
        }
        m_steps.push_back(step);
        inRun = false;
    }
}

// Reads the set that opens at `open`; returns the position after its "]".
std::size_t Mask::readSet(std::size_t open, Step &step)
{
    const std::string_view p = m_pattern;
    const std::size_t end = p.size();
    std::size_t j = open + 1;
    bool negate = false;
    if (j < end && p[j] == '!') {
        negate = true;
        ++j;
    }
    if (j >= end) throw Fault{end + 1};
    if (p[j] == ']') throw Fault{j + 1};  // no members
    if (p[j] == '-') throw Fault{j + 1};  // a range with no member before it

    // A letter a to z at either end of a range counts as its upper case.
    std::bitset<256> members;
    for (;;) {
        if (j >= end) throw Fault{end + 1};
        if (p[j] == ']') break;
        unsigned low = Cp1252::toUpperAscii(byteAt(p, j));
        ++j;
        bool ranged = false;
        // The character after a "-" ends the range whatever it is, "]" included; it may start
        // the next range in turn.
        while (j < end && p[j] == '-') {
            if (j + 1 >= end) throw Fault{end + 1};
            const unsigned high = Cp1252::toUpperAscii(byteAt(p, j + 1));
            for (unsigned b = low; b <= high; ++b) members.set(b);
            low = high;
            j += 2;
            ranged = true;
        }
        if (!ranged) members.set(low);
    }
    // A range keeps every code from its first to its last character, a to z among them when it
    // spans them; a letter a to z is then a member in either case.
    for (unsigned b = 'a'; b <= 'z'; ++b) {
        if (members.test(b) || members.test(b - ('a' - 'A'))) {
            members.set(b);
            members.set(b - ('a' - 'A'));
        }
    }
    for (unsigned b = 0; b < 256; ++b) {
        if (members.test(b) != negate) step.accepts.set(b);
    }
    return j + 1;
}

void Mask::classify()
{
    std::size_t runs = 0;
    for (const Step &step : m_steps) {
        if (step.run) {
            ++runs;
        } else {
            ++m_minLength;
        }
    }
    m_hasRun = runs > 0;

    const bool leading = !m_steps.empty() && m_steps.front().run;
    const bool trailing = m_steps.size() > 1 && m_steps.back().run;
    if (runs > (leading ? 1u : 0u) + (trailing ? 1u : 0u)) return;  // a run inside
    std::string literal;
    for (const Step &step : m_steps) {
        if (step.run) continue;
        const auto plain = plainCharacter(step.accepts);
        if (!plain) return;
        literal.push_back(static_cast<char>(*plain));
    }
    m_literal = std::move(literal);
    if (m_steps.size() == 1 && leading) {
        m_shape = Shape::Anything;
    } else if (leading && trailing) {
        m_shape = Shape::Contains;
    } else if (leading) {
        m_shape = Shape::Suffix;
    } else if (trailing) {
        m_shape = Shape::Prefix;
    } else {
        m_shape = Shape::Exact;
    }
}

void Mask::buildSegments()
{
    m_leadingRun = !m_steps.empty() && m_steps.front().run;
    m_trailingRun = !m_steps.empty() && m_steps.back().run;
    std::size_t k = 0;
    while (k < m_steps.size()) {
        if (m_steps[k].run) {
            ++k;
            continue;
        }
        Segment segment;
        segment.first = k;
        std::string text;
        bool plain = true;
        while (k < m_steps.size() && !m_steps[k].run) {
            const auto c = plainCharacter(m_steps[k].accepts);
            if (c) {
                text.push_back(static_cast<char>(*c));
            } else {
                plain = false;
            }
            ++k;
        }
        segment.length = k - segment.first;
        if (plain) segment.finder.emplace(text);
        m_segments.push_back(std::move(segment));
    }

    // The longest row of plain characters, with no run or other step inside it.
    std::size_t bestFirst = 0;
    std::size_t bestLength = 0;
    std::size_t length = 0;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        if (!m_steps[i].run && plainCharacter(m_steps[i].accepts)) {
            if (++length > bestLength) {
                bestLength = length;
                bestFirst = i + 1 - length;
            }
        } else {
            length = 0;
        }
    }
    for (std::size_t i = bestFirst; i < bestFirst + bestLength; ++i) {
        m_requiredText.push_back(static_cast<char>(*plainCharacter(m_steps[i].accepts)));
    }
}

bool Mask::segmentAt(const Segment &segment, std::string_view title, std::size_t at) const
{
    for (std::size_t i = 0; i < segment.length; ++i) {
        if (!m_steps[segment.first + i].accepts[byteAt(title, at + i)]) return false;
    }
    return true;
}

std::size_t Mask::findSegment(const Segment &segment, std::string_view title, std::size_t from) const
{
    if (segment.finder) return segment.finder->find(title, from);
    for (std::size_t at = from; at + segment.length <= title.size(); ++at) {
        if (segmentAt(segment, title, at)) return at;
    }
    return std::string_view::npos;
}

bool Mask::search(std::string_view title) const
{
    const std::size_t n = title.size();
    if (n < m_minLength || (!m_hasRun && n != m_minLength)) return false;
    // Placing each part as far left as it goes leaves the most room for the parts after it; only
    // a part with no run after it is bound to the end of the title.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const Segment &segment = m_segments[i];
        const bool last = i + 1 == m_segments.size();
        if (i == 0 && !m_leadingRun) {
            if (!segmentAt(segment, title, 0)) return false;
            pos = segment.length;
            if (last && !m_trailingRun) return pos == n;
        } else if (last && !m_trailingRun) {
            const std::size_t at = n - segment.length;
            return at >= pos && segmentAt(segment, title, at);
        } else {
            const std::size_t at = findSegment(segment, title, pos);
            if (at == std::string_view::npos) return false;
            pos = at + segment.length;
        }
    }
    return m_trailingRun || pos == n;
}

void Mask::check() const
{
    if (!valid()) throw InvalidMaskError(m_pattern, m_faultPosition);
}

bool Mask::matches(std::string_view title) const
{
    check();
    const std::size_t n = title.size();
    if (n < m_minLength || (!m_hasRun && n != m_minLength)) return false;

    // On a mismatch, only the latest run needs to take one more character: every other step
    // matches exactly one, so an earlier run could only shift the same steps further right.
    const std::size_t m = m_steps.size();
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t s = 0;
    std::size_t k = 0;
    std::size_t runStep = kNone;
    std::size_t runStart = 0;
    while (s < n) {
        if (k < m && m_steps[k].run) {
            runStep = k++;
            runStart = s;
        } else if (k < m && m_steps[k].accepts[byteAt(title, s)]) {
            ++k;
            ++s;
        } else if (runStep != kNone) {
            k = runStep + 1;
            s = ++runStart;
        } else {
            return false;
        }
    }
    while (k < m && m_steps[k].run) ++k;
    return k == m;
}

}  // namespace kavrion
