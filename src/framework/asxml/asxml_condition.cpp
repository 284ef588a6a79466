/*
 * Evaluates a condition text by splitting it into a left side, an operator and a right side, then
 * comparing the sides. The split with blanks around the operator is tried first, and the tight
 * split only if that finds nothing. Neither split checks that the operator exists, so getResult
 * does this before it reads a side as a number.
 */
#include "framework/asxml/asxml_condition.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/numeric.hpp"

namespace tamblor::framework {
namespace {

bool isOperatorCharacter(char c) {
    return c == '=' || c == '<' || c == '>' || c == '!';
}

struct Parts {
    std::string left;
    std::string op;
    std::string right;
};

// "left OP right" with one blank on each side of an operator of one or two characters. Of several, the last one
// splits, so that the left side is as long as it can be.
std::optional<Parts> spacedForm(const std::string& text) {
    // Going backwards makes the last operator win: "a == b == c" gives "a == b" and "c".
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] != ' ') {
            continue;
        }
        for (const std::size_t length : {2, 1}) {
            const std::size_t after = i + 1 + length;
            // The blank after the operator must exist, but the right side may be empty: "a == "
            // splits into "a" and "".
            if (after >= text.size() || text[after] != ' ') {
                continue;
            }
            bool allOperators = true;
            for (std::size_t k = i + 1; k < after; ++k) {
                allOperators = allOperators && isOperatorCharacter(text[k]);
            }
            if (allOperators) {
                return Parts{text.substr(0, i), text.substr(i + 1, length), text.substr(after + 1)};
            }
        }
    }
    return std::nullopt;
}

// Splits at the first operator character and takes a second one if it follows directly, so "a>=b"
// gives "a", ">=" and "b". Blanks stay in the sides: "a== b" compares "a" with " b" and is false.
std::optional<Parts> tightForm(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isOperatorCharacter(text[i])) {
            const std::size_t length = i + 1 < text.size() && isOperatorCharacter(text[i + 1]) ? 2 : 1;
            return Parts{text.substr(0, i), text.substr(i, length), text.substr(i + length)};
        }
    }
    return std::nullopt;
}

// Refuses NaN, since each ordering test against it would quietly be false. `position` only serves
// the message.
double numberOf(const std::string& side, int position, const std::string& op) {
    const double number = platform::parseNumber(side);
    if (std::isnan(number)) {
        throw platform::Error("ASXMLCondition : value " + std::to_string(position) + " \"" + side +
                              "\" must be a Number if used with comparator \"" + op + "\"");
    }
    return number;
}

} // namespace

const platform::ClassInfo& ASXMLCondition::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ASXMLCondition, platform::Object>("framework.asxml.ASXMLCondition")
            .writeOnly("cond", &ASXMLCondition::setCond);
    return info;
}

bool ASXMLCondition::getResult() const {
    // An empty text counts as set and fails further down as a wrong format.
    if (!_cond) {
        throw platform::Error("if : param cond must be set");
    }
    std::optional<Parts> parts = spacedForm(*_cond);
    if (!parts) {
        parts = tightForm(*_cond);
    }
    if (!parts) {
        throw platform::Error("ASXMLCondition : wrong format (" + *_cond + ")");
    }
    const std::string& op = parts->op;
    // Equality is decided on the characters, so "1.0 == 1" is false.
    if (op == "==") {
        return parts->left == parts->right;
    }
    if (op == "!=") {
        return parts->left != parts->right;
    }
    if (op != ">" && op != "<" && op != ">=" && op != "<=") {
        throw platform::Error("ASXMLCondition : comparator \"" + op +
                              "\" doesn't exist, existing comparators are ==,!=,>,<,>=,<=");
    }
    // From here "10 > 9" is true, which a comparison of texts would deny.
    const double left = numberOf(parts->left, 1, op);
    const double right = numberOf(parts->right, 2, op);
    if (op == ">") {
        return left > right;
    }
    if (op == "<") {
        return left < right;
    }
    return op == ">=" ? left >= right : left <= right;
}

} // namespace tamblor::framework
