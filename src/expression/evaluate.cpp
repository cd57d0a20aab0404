/*
 * Gives each node of a parsed condition tree its value: every evaluateSelf here reads its children
 * through Value() and stores one TzrValue in m_value. Operators go by kind to helpers for
 * comparison, membership, arithmetic and division. Comparisons and logic yield booleans. Operands
 * of the wrong kinds become error values rather than exceptions, while bad literals, integer
 * overflow and division by zero throw ExpressionError. References and variables get their text
 * from the OnSpecValue and OnVariableValue hooks, or UnresolvedValue without one. EvaluateText
 * parses a whole text, evaluates the root group and returns its value.
 */
#include "expression/evaluate.h"

#include "base/format.h"
#include "base/utf8.h"
#include "expression/expression_error.h"
#include "expression/parser.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zerol {

SpecValueHook OnSpecValue;
VariableValueHook OnVariableValue;

// from_chars takes a leading "-" but no "+" or spaces, so an empty text or a lone "-" fails with
// the invalid-integer message. The range check comes first so that "99999999999" gets the range
// message, and the end check rejects trailing bytes: "12a" would parse 12 and stop early.
std::int32_t expressionInt(std::string_view text) {
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range)
        throw ExpressionError("Number \"" + std::string(text) + "\" is outside the 32-bit integer range");
    if (ec != std::errc() || end != text.data() + text.size())
        throw ExpressionError("\"" + std::string(text) + "\" is an invalid integer");
    return v;
}

namespace {

// A missing child reads as one default TzrValue; being static, the returned reference stays valid
// after the call.
const TzrValue& valueOf(const TToken* token) {
    static const TzrValue null;
    return token ? token->Value() : null;
}

bool isNumber(const TzrValue& v) { return v.Kind == TokenTypes::IntValue || v.Kind == TokenTypes::FloatValue; }

// Widening an int32 to double is exact, so mixed comparisons lose nothing.
double number(const TzrValue& v) { return v.Kind == TokenTypes::IntValue ? v.intValue() : v.floatValue(); }

template <typename T>
int order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Three-way order of a numeric or string pair; false when the kinds do not
// compare that way.
bool ordered(const TzrValue& l, const TzrValue& r, int& cmp) {
    // An int against a float compares as doubles: 2 < 2.5 holds.
    if (isNumber(l) && isNumber(r)) {
        cmp = order(number(l), number(r));
        return true;
    }
    if (l.Kind == TokenTypes::StrVal && r.Kind == TokenTypes::StrVal) {
        cmp = l.Text.compare(r.Text); // bytes, unsigned; a proper prefix is smaller
        return true;
    }
    return false;
}

bool sameKind(const TzrValue& l, const TzrValue& r, TokenTypes k) { return l.Kind == k && r.Kind == k; }

// An int against a list means membership, so 3 = [1..5] holds, but a list against an int falls
// through to false. An int and a float are never equal here, even 2 and 2.0, though ordered would
// find them equal.
bool equal(const TzrValue& l, const TzrValue& r) {
    using enum TokenTypes;
    if (sameKind(l, r, IntValue)) return l.intValue() == r.intValue();
    if (l.Kind == IntValue && r.Kind == ValList) return r.list().contains(l.intValue());
    if (sameKind(l, r, ValList)) return l.list() == r.list();
    if (sameKind(l, r, FloatValue)) return l.floatValue() == r.floatValue();
    if (sameKind(l, r, StrVal)) return l.Text == r.Text;
    return false;
}

bool compare(TokenTypes op, const TzrValue& l, const TzrValue& r) {
    using enum TokenTypes;
    // An error never makes a condition hold.
    if (l.Kind == ERROR || r.Kind == ERROR) return false;
    int cmp = 0;
    switch (op) {
    case EQ:
        return equal(l, r);
    case NE:
        // Differing kinds give true before any value is looked at, so 2 <> 2.0 holds. Two values
        // of the same kind outside the four value kinds, such as two BOOLs, give false for both EQ
        // and NE.
        if (l.Kind != r.Kind) return true;
        switch (l.Kind) {
        case IntValue: case FloatValue: case StrVal: case ValList:
            return !equal(l, r);
        default:
            return false;
        }
    case LT:
        return ordered(l, r, cmp) && cmp < 0;
    case GT:
        return ordered(l, r, cmp) && cmp > 0;
    case LE:
        // For two lists, <= means subset and >= means superset: [1,2] <= [1..3] holds. LT and GT
        // on lists give false, because ordered rejects them.
        if (sameKind(l, r, ValList)) return l.list().isSubsetOf(r.list());
        return ordered(l, r, cmp) && cmp <= 0;
    case GE:
        if (sameKind(l, r, ValList)) return r.list().isSubsetOf(l.list());
        return ordered(l, r, cmp) && cmp >= 0;
    default:
        return false;
    }
}

// A list on the left holds when the two lists share any element: [1,5] ~ [5..9] holds. Any right
// side other than a list gives false.
bool in(const TzrValue& l, const TzrValue& r) {
    if (r.Kind != TokenTypes::ValList) return false;
    if (l.Kind == TokenTypes::IntValue) return r.list().contains(l.intValue());
    if (l.Kind == TokenTypes::ValList) return l.list().intersects(r.list());
    return false;
}

// An ERROR with empty text, as an empty group gives, is passed over, so the new message names the
// operator and both kinds.
TzrValue invalidOperands(TokenTypes op, const TzrValue& l, const TzrValue& r) {
    // Carry an earlier error on, so that the message names what went wrong first.
    for (const TzrValue* v : {&l, &r})
        if (v->Kind == TokenTypes::ERROR && !v->Text.empty()) return *v;
    return TzrValue::error("Cannot apply \"" + std::string(tokenName(op)) + "\" to " +
                           std::string(tokenName(l.Kind)) + " and " + std::string(tokenName(r.Kind)));
}

// The operands print from int64, so every int32 operand prints exactly.
[[noreturn]] void overflow(std::int64_t l, std::string_view op, std::int64_t r) {
    throw ExpressionError("Integer overflow in " + std::to_string(l) + " " + std::string(op) + " " +
                          std::to_string(r));
}

TzrValue arithmetic(TokenTypes op, const TzrValue& l, const TzrValue& r) {
    using enum TokenTypes;
    // The builtins compute the exact result and report whether it fits in out; MULTIPLE takes the
    // last branch. 2147483647 + 1 reports overflow and throws.
    if (sameKind(l, r, IntValue)) {
        std::int32_t a = l.intValue(), b = r.intValue(), out = 0;
        bool bad = op == PLUS    ? __builtin_add_overflow(a, b, &out)
                   : op == MINUS ? __builtin_sub_overflow(a, b, &out)
                                 : __builtin_mul_overflow(a, b, &out);
        if (bad) overflow(a, tokenName(op), b);
        return TzrValue::integer(out);
    }
    if (sameKind(l, r, ValList)) {
        const TzrList& a = l.list();
        const TzrList& b = r.list();
        // PLUS is union, MINUS difference and MULTIPLE intersection.
        TzrList out = op == PLUS ? a.unionWith(b) : op == MINUS ? a.difference(b) : a.intersection(b);
        return TzrValue::list(std::make_shared<const TzrList>(std::move(out)));
    }
    // Floats never reach the integer path, so 1.5 + 1 ends in invalidOperands. A null against
    // anything else gives null, even against an error.
    if (l.Kind == tkNull || r.Kind == tkNull) return TzrValue::null();
    return invalidOperands(op, l, r);
}

TzrValue divide(const TzrValue& l, const TzrValue& r) {
    using enum TokenTypes;
    if (isNumber(l) && isNumber(r)) {
        double divisor = number(r);
        // The test is on the double, so 0 and 0.0 both count as division by zero.
        if (divisor == 0) throw ExpressionError("Division by zero in " + l.getStringValue() + " / " + r.getStringValue());
        double q = number(l) / divisor;
        // Only the left kind chooses float division: 7.0 / 2 gives 3.5, but 7 / 2.0 gives 3.5
        // truncated to 3.
        if (l.Kind == FloatValue) {
            if (!std::isfinite(q)) throw ExpressionError("Floating point overflow in " + l.getStringValue() + " / " + r.getStringValue());
            return TzrValue::floating(q);
        }
        // trunc rounds toward zero, so -7 / 2 gives -3. The range check catches -2147483648 / -1,
        // whose quotient 2147483648 does not fit.
        q = std::trunc(q);
        if (q < std::numeric_limits<std::int32_t>::min() || q > std::numeric_limits<std::int32_t>::max())
            overflow(l.intValue(), "/", r.intValue());
        return TzrValue::integer(static_cast<std::int32_t>(q));
    }
    // A null divided by a number gives null; a number divided by null is an invalid-operands
    // error.
    if (l.Kind == tkNull && isNumber(r)) return TzrValue::null();
    return invalidOperands(DIVIDE, l, r);
}

// A bound of "..": a string reads as an integer (0 when it is not one).
std::int32_t rangeBound(const TzrValue& v) {
    if (v.Kind == TokenTypes::IntValue) return v.intValue();
    if (v.Kind == TokenTypes::StrVal) return strToIntDef(v.Text, 0);
    return 0;
}

} // namespace

// An IntValue literal is parsed here, so a bad literal throws only at evaluation. Any other kind
// copies its kind and text: a StrVal keeps its text, and an ERROR keeps its message as the error
// text.
void TToken::evaluateSelf() {
    switch (m_kind) {
    case TokenTypes::IntValue:
        m_value = TzrValue::integer(expressionInt(m_text));
        break;
    case TokenTypes::BOOL:
        // Overwriting would lose the true or false that parseWord stored with setValue.
        break; // set by the scanner
    default:
        m_value = TzrValue();
        m_value.Kind = m_kind;
        m_value.Text = m_text;
    }
}

// A missing operand reads as the default value from valueOf, so a prefix operator has only r.
void TOperand::evaluateSelf() {
    using enum TokenTypes;
    const TzrValue& l = valueOf(Left());
    const TzrValue& r = valueOf(Right());
    switch (Kind()) {
    case GE: case LE: case GT: case LT: case NE: case EQ:
        m_value = TzrValue::boolean(compare(Kind(), l, r));
        break;
    case TOR:
        // Both operands have already been read, so neither side is skipped.
        m_value = TzrValue::boolean(l.isTrue() || r.isTrue());
        break;
    case TAND:
        m_value = TzrValue::boolean(l.isTrue() && r.isTrue());
        break;
    case TNOT:
        // Only a BOOL false gives true; not of a number, null or error gives false.
        m_value = TzrValue::boolean(r.Kind == BOOL && !r.boolValue());
        break;
    case TIN:
        m_value = TzrValue::boolean(in(l, r));
        break;
    case PLUS: case MINUS: case MULTIPLE:
        m_value = arithmetic(Kind(), l, r);
        break;
    case DIVIDE:
        m_value = divide(l, r);
        break;
    case TIF:
        // In "c -> a || b" the "||" is a TELSE node on the right: its left child is taken when c
        // holds, its right child otherwise. Without "||" the result is r, or null when c fails.
        if (Right() && Right()->Kind() == TELSE) {
            m_value = valueOf(l.isTrue() ? Right()->Left() : Right()->Right());
        } else {
            m_value = l.isTrue() ? r : TzrValue::null();
        }
        break;
    case RANGE:
        // The bounds are passed in the order written; nothing here swaps them.
        m_value = TzrValue::range(rangeBound(l), rangeBound(r));
        break;
    default:
        m_value = TzrValue::null(); // ELSE and the lone "." and ":"
    }
}

void TzrVar::evaluateSelf() {
    m_value = TzrValue::string(OnVariableValue ? OnVariableValue(*this) : std::string(UnresolvedValue));
}

// A group with no root gives an error with empty text, which invalidOperands passes over in favour
// of its own message.
void TExpression::evaluateSelf() {
    if (TToken* root = Root()) {
        m_value = root->Value();
    } else {
        m_value = TzrValue::error({});
    }
}

void TZRSet::evaluateSelf() {
    // An unclosed list reports its source text as the error message. Too deep a list carries
    // NestingTooDeep as its text instead.
    if (Kind() == TokenTypes::ERROR) {
        m_value = TzrValue::error(Text());
        return;
    }
    // Gathered and sorted once: adding element by element would cost the
    // square of the elements when they come in descending order.
    std::vector<TzrList::Run> runs;
    runs.reserve(m_elements.size());
    // Elements of other kinds, such as strings, nulls and errors, are dropped without an error.
    for (const auto& e : m_elements) {
        const TzrValue& v = e->Value();
        switch (v.Kind) {
        case TokenTypes::IntValue:
            runs.push_back({v.intValue(), v.intValue()});
            break;
        case TokenTypes::RANGE:
            runs.push_back({v.rangeLow(), v.rangeHigh()});
            break;
        case TokenTypes::ValList:
            runs.insert(runs.end(), v.list().runs().begin(), v.list().runs().end());
            break;
        default:
            break;
        }
    }
    m_value = TzrValue::list(std::make_shared<TzrList>(TzrList::fromRuns(std::move(runs))));
}

void TZRSpec::evaluateSelf() {
    // A value already set to any kind other than tkNull is kept, and the hook is not asked.
    if (m_value.Kind != TokenTypes::tkNull) return;
    m_value = TzrValue::string(OnSpecValue ? OnSpecValue(*this, m_sample) : std::string(UnresolvedValue));
}

// An empty text gives null without parsing. Otherwise setText stores the whole text on the group
// before it is evaluated.
TzrValue EvaluateText(std::string_view text) {
    if (trimControl(text).empty()) return TzrValue::null();
    std::unique_ptr<TExpression> group = ParseExpression(text);
    group->setText(std::string(text));
    group->Evaluate();
    return group->Value();
}

} // namespace zerol
