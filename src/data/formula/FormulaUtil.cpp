/*
 * Prepares formulas for Evaluate and makes the index choices for colours and weighted draws.
 * TryExpresso takes the current figures, writes them into the formula as text and has the result
 * evaluated, and Expresso turns a failure into 0. The index helpers work apart from that path,
 * from their arguments and, for the draw, GameRandom.
 */
#include "data/formula/FormulaUtil.h"

#include "data/formula/Evaluate.h"
#include "engine/core/CharConv.h"

#include <charconv>

namespace tavrine {

std::string FormulaUtil::NumberText(float value) {
    // These words are not numbers to Evaluate, so a formula that receives one fails instead of
    // calculating with it.
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buf[64];
    auto [ptr, ec] = CharConv::ToChars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

namespace {
void ReplaceAll(std::string& text, std::string_view name, const std::string& value) {
    size_t pos = 0;
    while ((pos = text.find(name, pos)) != std::string::npos) {
        text.replace(pos, name.size(), value);
        // Skipping the inserted value keeps the search moving forward and out of text it has just
        // written.
        pos += value.size();
    }
}
} // namespace

// Names are matched as plain lower-case text, before Evaluate lowers the formula. With fp at 7.5,
// "fp * 2" becomes "7.5 * 2".
std::string FormulaUtil::Substitute(std::string_view expression, const FormulaVariables& v) {
    std::string text(expression);
    ReplaceAll(text, "fpl", NumberText(v.fpl));
    ReplaceAll(text, "fp", NumberText(v.fp));
    ReplaceAll(text, "cv", NumberText(v.cv));
    ReplaceAll(text, "ci", NumberText(v.ci));
    ReplaceAll(text, "ugl", std::to_string(v.ugl));
    ReplaceAll(text, "gl", std::to_string(v.gl));
    ReplaceAll(text, "sk", std::to_string(v.sk));
    return text;
}

std::optional<float> FormulaUtil::TryExpresso(std::string_view expression) {
    std::string text = Substitute(expression, CurrentVariables());
    std::optional<float> value = Evaluate::TryEval(text);
    // TryEval has already logged the substituted text, so the original is added only when it
    // differs.
    if (!value && text != expression)
        Log::Error("(the formula as written: \"" + std::string(expression) + "\")");
    return value;
}

float FormulaUtil::Expresso(std::string_view expression, std::span<const float>) {
    std::optional<float> value = TryExpresso(expression);
    return value ? *value : 0.0f;
}

int FormulaUtil::GetHpColorIndex(float x, float y, float hp, int colorCount) {
    if (colorCount <= 0) return 0;
    // In a range of 0 to 100 with 4 colours, 50 hit points give 2.
    float f = (hp - x) / (y - x) * static_cast<float>(colorCount);
    // An empty range divides by zero: a full-strength virus then shows the strongest colour.
    int i;
    // NaN has to be caught first: it fails every comparison below and would reach the cast to int,
    // which is undefined for it.
    if (std::isnan(f))
        i = 0;
    else if (f >= static_cast<float>(colorCount))
        i = colorCount - 1;
    else if (f <= 0)
        i = 0;
    else
        i = static_cast<int>(f);
    return i < 0 ? 0 : (i > colorCount - 1 ? colorCount - 1 : i);
}

int FormulaUtil::RandomIndexInProbArray(std::span<const float> probArray) {
    float total = 0;
    for (float w : probArray)
        total += w;
    if (IsZeroTotal(total)) {
        Log::Error("Prob Array Total: 0");
        return -1;
    }
    // Drawn after the zero check, so a failed pick uses up no random number.
    float r = GameRandom::Value();
    float sum = 0;
    for (size_t i = 0; i < probArray.size(); ++i) {
        sum += probArray[i];
        // Dividing by the total lets weights have any scale. Weights 1 and 3 end at 0.25 and 1, so
        // a draw of 0.5 picks index 1.
        if (r <= sum / total) return static_cast<int>(i);
    }
    // If rounding leaves the last share just below r, the last index is taken.
    return static_cast<int>(probArray.size()) - 1;
}

} // namespace tavrine
