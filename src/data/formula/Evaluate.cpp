/*
 * Evaluates a formula by passing it through text and token stages. ConvertNotation lowers the
 * case, spaces out the tokens and rewrites max and min calls as infix operators; InfixToSuffix
 * reorders the tokens by precedence; SuffixEval computes them on a stack of floats. Run chains
 * these three and names the stage that failed, TryEval logs that failure, and Eval turns it into
 * 0. The order matters, since InfixToSuffix has no entry for a comma and refuses one.
 */
#include "data/formula/Evaluate.h"

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <unordered_map>

namespace tavrine {

namespace {

// The weakest precedence marks the bottom of the operator stack, so no operator in the table pops
// it.
constexpr int kSlowest = INT_MAX;
// ConvertNotation lowers every formula, so the capital letter keeps a formula word from matching
// this marker.
const char* const kSlowestToken = "Slowest";

// Smaller binds tighter. "(" sits just above the sentinel so no operator ever pops it.
std::optional<int> Precedence(std::string_view token) {
    // max and min stand between the two arithmetic groups: "2 * 3 max 4" is 6 max 4, and "1 + 2
    // max 3" is 1 + 3.
    static const std::unordered_map<std::string_view, int> table = {
        {"*", 300}, {"/", 300}, {"max", 350},       {"min", 350},
        {"+", 400}, {"-", 400}, {"(", INT_MAX - 1}, {kSlowestToken, kSlowest},
    };
    auto it = table.find(token);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the match of "[-]?[0-9]+(\.[0-9]+)?" starting at i, or 0.
size_t NumberAt(std::string_view s, size_t i) {
    size_t j = i;
    if (j < s.size() && s[j] == '-') ++j;
    size_t digits = j;
    while (j < s.size() && IsDigit(s[j]))
        ++j;
    // A minus without a digit after it is no number and is left to be read as an operator.
    if (j == digits) return 0;
    // The point belongs to the number only when a digit follows, so "3." matches just the "3".
    if (j + 1 < s.size() && s[j] == '.' && IsDigit(s[j + 1])) {
        j += 2;
        while (j < s.size() && IsDigit(s[j]))
            ++j;
    }
    return j - i;
}

bool IsSpace(char c) {
    // isspace is undefined for negative values, which a plain char can hold for non-ASCII text,
    // hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Split at runs of white space, keeping an empty piece where the text begins or ends with one.
std::vector<std::string> SplitKeepingEnds(std::string_view s) {
    std::vector<std::string> pieces;
    size_t start = 0, i = 0;
    while (i < s.size()) {
        if (IsSpace(s[i])) {
            // " a b " gives "", "a", "b" and "". An empty text gives one empty piece.
            pieces.emplace_back(s.substr(start, i - start));
            while (i < s.size() && IsSpace(s[i]))
                ++i;
            start = i;
        } else {
            ++i;
        }
    }
    pieces.emplace_back(s.substr(start));
    return pieces;
}

// Drops the empty end pieces, but keeps the single one that an empty text gives. InfixToSuffix
// then finds no precedence for it, so an empty formula fails instead of giving a value.
std::vector<std::string> SplitTokens(std::string_view s) {
    std::vector<std::string> pieces = SplitKeepingEnds(s);
    std::vector<std::string> tokens;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Only the ends can be empty; a whole text of blanks leaves one empty token.
        if (pieces[i].empty() && (i == 0 || i + 1 == pieces.size()) && pieces.size() > 1) continue;
        tokens.push_back(std::move(pieces[i]));
    }
    return tokens;
}

} // namespace

bool Evaluate::IsNumber(std::string_view token) {
    // The match has to cover the whole token, so "-" and "3x" are not numbers.
    return !token.empty() && NumberAt(token, 0) == token.size();
}

// a is the left operand and b the right, which matters for "-" and "/". Division by zero raises no
// error here: it gives an infinity or a NaN that travels on into the result.
float Evaluate::Calculate(float a, float b, std::string_view op) {
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (op == "/") return a / b;
    if (op == "max") return a > b ? a : b;
    if (op == "min") return a < b ? a : b;
    Log::Error("发现未知运算符" + std::string(op) + "无法进行运算");
    return 0;
}

std::string Evaluate::SeparateNotation(std::string_view lowered) {
    std::string out;
    out.reserve(lowered.size() * 2);
    size_t i = 0;
    while (i < lowered.size()) {
        // The number test comes before the copying of single characters, which is what makes a
        // minus directly before a digit a sign. Words and operators are copied as they stand and
        // are parted only by spaces already there or those put around numbers, parentheses and
        // commas.
        size_t n = NumberAt(lowered, i);
        if (n > 0) {
            out += ' ';
            out.append(lowered.substr(i, n));
            out += ' ';
            i += n;
            continue;
        }
        char c = lowered[i++];
        if (c == '(' || c == ')' || c == ',') {
            out += ' ';
            out += c;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Moves a function name to where its comma stood: "max ( 1 , 2 )" becomes "( 1 max 2 )". Returns
// none for a comma or ")" outside any parenthesis; an unclosed "(" passes through to the later
// steps.
std::optional<std::vector<std::string>> Evaluate::ConvertMultimodalOperator(std::vector<std::string> pieces) {
    std::vector<std::string> output;
    std::vector<std::string> before; // what stood before each open parenthesis
    for (auto& token : pieces) {
        if (token == "(") {
            std::string last = output.empty() ? std::string() : output.back();
            // An entry is pushed for every "(", even an empty one, so that each ")" removes the
            // entry of its own parenthesis and nested calls keep their own names.
            before.push_back(last);
            // The name is taken out here because the comma will put it back between the arguments.
            if (last == "max" || last == "min") output.pop_back();
            output.emplace_back("(");
        } else if (token == ",") {
            if (before.empty()) return std::nullopt;
            output.push_back(before.back());
        } else if (token == ")") {
            if (before.empty()) return std::nullopt;
            before.pop_back();
            output.emplace_back(")");
        } else {
            output.push_back(std::move(token));
        }
    }
    return output;
}

// "Max(1,2) * 3" comes out as "( 1 max 2 ) * 3", with single spaces and no empty pieces.
std::string Evaluate::ConvertNotation(std::string_view notation) {
    std::string lowered(notation);
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto converted = ConvertMultimodalOperator(SplitKeepingEnds(SeparateNotation(lowered)));
    // A stray "," or ")" cannot be rewritten; leave a token the next step refuses.
    if (!converted) return ")";
    std::string joined;
    for (const auto& t : *converted) {
        if (t.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += t;
    }
    return joined;
}

// Numbers go straight to the output while operators wait on the stack until a weaker or equal one
// arrives: "1 + 2 * 3" becomes 1 2 3 * +.
std::optional<std::vector<std::string>> Evaluate::InfixToSuffix(std::string_view notation) {
    std::vector<std::string> stack{kSlowestToken};
    std::vector<std::string> output;
    for (auto& token : SplitTokens(notation)) {
        if (IsNumber(token)) {
            output.push_back(std::move(token));
        } else if (token == "(") {
            stack.push_back(std::move(token));
        } else if (token == ")") {
            for (;;) {
                // With no "(" to meet, the loop pops even the bottom marker and ends here. This is
                // also how the lone ")" from ConvertNotation is refused.
                if (stack.empty()) return std::nullopt;
                bool open = stack.back() == "(";
                if (!open) output.push_back(stack.back());
                stack.pop_back();
                if (open) break;
            }
        } else {
            std::optional<int> precedence = Precedence(token);
            if (!precedence) return std::nullopt;
            // "<=" makes equal operators group from the left: "8 - 4 - 2" becomes 8 4 - 2 - and
            // gives 2, where "<" would give 6. The stack holds only tokens that have a precedence,
            // so the dereference has a value.
            while (!stack.empty() && *Precedence(stack.back()) <= *precedence) {
                output.push_back(std::move(stack.back()));
                stack.pop_back();
            }
            stack.push_back(std::move(token));
        }
    }
    // An unclosed "(" also moves to the output here. "( 1 + 2" becomes 1 2 + (, and SuffixEval
    // then stops because the "(" lacks a second operand.
    while (!stack.empty() && stack.back() != kSlowestToken) {
        output.push_back(std::move(stack.back()));
        stack.pop_back();
    }
    return output;
}

std::optional<float> Evaluate::SuffixEval(const std::vector<std::string>& tokens) {
    std::vector<float> stack;
    for (const auto& token : tokens) {
        if (IsNumber(token)) {
            float v = 0;
            auto [ptr, ec] = CharConv::FromChars(token.data(), token.data() + token.size(), v);
            if (ec == std::errc::result_out_of_range) {
                // Too many digits for a float: overflow reads as an infinity, underflow as 0.
                bool tiny = token.find_first_not_of("-0.") == std::string::npos ||
                            token.find('.') < token.find_first_of("123456789");
                // A 4 followed by fifty zeros has no point before its first non-zero digit and
                // becomes an infinity with the token's sign; "0." with sixty zeros and a 1 becomes
                // 0.
                v = tiny ? 0.0f : (token[0] == '-' ? -HUGE_VALF : HUGE_VALF);
            }
            stack.push_back(v);
            continue;
        }
        if (stack.size() < 2) return std::nullopt;
        // The right operand was pushed last, so it comes off first: 8 4 - is 8 minus 4.
        float b = stack.back();
        stack.pop_back();
        float a = stack.back();
        stack.pop_back();
        stack.push_back(Calculate(a, b, token));
    }
    if (stack.empty()) return std::nullopt;
    // Values left below the top are ignored, which is why two numbers without an operator give the
    // second.
    return stack.back();
}

// failure may be null, and is written only when the result is none.
std::optional<float> Evaluate::Run(std::string_view notation, std::string* failure) {
    std::string converted = ConvertNotation(notation);
    auto suffix = InfixToSuffix(converted);
    if (!suffix) {
        if (failure) *failure = "an unknown word or an unmatched parenthesis";
        return std::nullopt;
    }
    auto value = SuffixEval(*suffix);
    if (!value && failure) *failure = "an operator without two operands";
    return value;
}

std::optional<float> Evaluate::TryEval(std::string_view notation) {
    std::string failure;
    auto value = Run(notation, &failure);
    if (!value) Log::Error("The formula \"" + std::string(notation) + "\" cannot be evaluated: " + failure);
    return value;
}

// A result of 0 can mean a real 0 or a failure; callers that must tell them apart need TryEval.
float Evaluate::Eval(std::string_view notation) {
    auto value = TryEval(notation);
    return value ? *value : 0.0f;
}

} // namespace tavrine
