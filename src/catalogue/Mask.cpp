#include "catalogue/Mask.h"

#include "catalogue/Cp1252.h"

namespace {

// Thrown inside compile() only, to leave the nested reading at once.
struct Fault {
    std::size_t position;
};

unsigned char byteAt(std::string_view text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

}  // namespace

InvalidMaskError::InvalidMaskError(std::string_view pattern, std::size_t position)
    : CatalogueError("'" + std::string(pattern) + "' is an invalid mask at (" +
                     std::to_string(position) + ")"),
      m_pattern(pattern),
      m_position(position)
{
}

Mask::Mask(std::string_view pattern) : m_pattern(pattern)
{
    try {
        compile();
        classify();
    } catch (const Fault &fault) {
        m_faultPosition = fault.position;
        m_steps.clear();
        m_shape = Shape::General;
        m_literal.clear();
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
            for (unsigned b = 0; b < 256; ++b) {
                if (Cp1252::toUpperAscii(static_cast<unsigned char>(b)) == upper) step.accepts.set(b);
            }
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

    // Members are kept in upper case for a to z, as the title's characters are compared.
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
    for (unsigned b = 0; b < 256; ++b) {
        const bool member = members.test(Cp1252::toUpperAscii(static_cast<unsigned char>(b)));
        if (member != negate) step.accepts.set(b);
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
        // A literal step accepts one byte, or the two cases of a letter a to z.
        const std::size_t count = step.accepts.count();
        unsigned char upper = 0;
        bool found = false;
        for (unsigned b = 0; b < 256 && !found; ++b) {
            if (step.accepts.test(b)) {
                upper = Cp1252::toUpperAscii(static_cast<unsigned char>(b));
                found = true;
            }
        }
        const bool letter = upper >= 'A' && upper <= 'Z';
        const bool isLiteral = letter ? (count == 2 && step.accepts.test(upper) &&
                                         step.accepts.test(upper + ('a' - 'A')))
                                      : count == 1;
        if (!isLiteral) return;
        literal.push_back(static_cast<char>(upper));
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
        } else if (k < m && m_steps[k].accepts.test(byteAt(title, s))) {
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
