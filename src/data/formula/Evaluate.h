#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// The designers' formula calculator: single-precision infix arithmetic with + - * / and the
// two-argument functions max and min, in the formula language the constants table is written in.
// Its quirks are part of that language: a minus directly before a digit is a sign (5-3 is the two
// numbers 5 and -3 and evaluates to -3), and the arguments of one call are not grouped
// (max(1 + 2, 3) is 1 + max(2, 3)).
//
// A formula that cannot be evaluated (an unknown word, unbalanced parentheses, a missing operand)
// is logged with its text and evaluates to 0; TryEval tells the caller instead.
class Evaluate {
public:
    static float Eval(std::string_view notation);
    static std::optional<float> TryEval(std::string_view notation);

    static std::string ConvertNotation(std::string_view notation);
    // None when a token has no precedence or a ")" has no "(".
    static std::optional<std::vector<std::string>> InfixToSuffix(std::string_view notation);
    // None when an operator lacks an operand or nothing is left to return.
    static std::optional<float> SuffixEval(const std::vector<std::string>& tokens);
    static bool IsNumber(std::string_view token);
    static float Calculate(float a, float b, std::string_view operatorString);

private:
    // Steps of ConvertNotation; the pieces keep the empty ones at the ends.
    static std::string SeparateNotation(std::string_view lowered);
    static std::optional<std::vector<std::string>> ConvertMultimodalOperator(std::vector<std::string> pieces);
    static std::optional<float> Run(std::string_view notation, std::string* failure);
};

} // namespace tavrine
