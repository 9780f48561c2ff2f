/*
 * Turns script text into input steps and steps back into text. Parse cuts the text into lines and
 * hands each to ParseLine, which splits it with Tokenize, looks the verb up in kVerbs and lets
 * ReadArguments take the rest through a Reader. Bad lines are reported with their number and left
 * out, and parsing goes on. MatchBlocks runs last, since it links repeats and ends by their index
 * in the finished list. Format is the reverse path, so a change to a verb's words has to be made
 * in ReadArguments and Format alike.
 */
#include "engine/input/InputScript.h"

#include "engine/core/CharConv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace tavrine {

namespace {

using Kind = InputStep::Kind;

struct Verb {
    const char* word;
    Kind kind;
};
// Read both ways: ParseLine finds the kind for a word, VerbOf the word for a kind. A kind missing
// here is written as "?", which ParseLine does not know.
constexpr Verb kVerbs[] = {
    {"seed", Kind::Seed},
    {"step", Kind::Step},
    {"screen", Kind::Screen},
    {"down", Kind::Down},
    {"move", Kind::Move},
    {"up", Kind::Up},
    {"key", Kind::Key},
    {"text", Kind::Text},
    {"window", Kind::Window},
    {"tap", Kind::Tap},
    {"hold", Kind::Hold},
    {"drag", Kind::Drag},
    {"wait", Kind::Wait},
    {"wait-frames", Kind::WaitFrames},
    {"wait-open", Kind::WaitOpen},
    {"wait-closed", Kind::WaitClosed},
    {"tap-on", Kind::TapOn},
    {"wait-text", Kind::WaitText},
    {"quit", Kind::Quit},
    {"repeat", Kind::Repeat},
    {"end", Kind::End},
    {"if-open", Kind::IfOpen},
    {"if-closed", Kind::IfClosed},
};

// The names InputEvents makes and understands. A name known there but not listed here could be
// recorded but not parsed again.
constexpr const char* kWindowEvents[] = {"focus-lost", "focus-gained", "minimized",
                                         "restored",   "background",   "foreground"};

const char* VerbOf(Kind kind) {
    for (const Verb& v : kVerbs)
        if (v.kind == kind) return v.word;
    return "?";
}

// Splits a line into words; "quoted words" keep their spaces, with \" and \\ inside. A "#" that
// starts a word ends the line.
bool Tokenize(std::string_view s, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        // Looked at only where a word starts, so a#b is one word, while a #b ends the line after
        // a.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char q = s[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < s.size()) {
                    // Only n has a special meaning, a line break; any other character after the
                    // backslash stands for itself, so \t gives the letter t.
                    char e = s[i++];
                    word += e == 'n' ? '\n' : e;
                } else {
                    word += q;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '\n')
                word += s[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

// The whole word has to be used up, so "12x" fails although it starts with a number. Infinity and
// not-a-number are refused too.
bool ToDouble(const std::string& s, double& out) {
    auto [p, ec] = CharConv::FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// from_chars takes no leading plus sign or space, and no minus for an unsigned T, so a count of -1
// is an error rather than a huge number. A value too large for T fails as well.
template <class T> bool ToInt(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Seconds as a number ("0.5") or a fraction ("1/60").
bool ToSeconds(const std::string& s, double& out) {
    auto slash = s.find('/');
    if (slash == std::string::npos) return ToDouble(s, out);
    double num = 0, den = 0;
    // "1/60" gives 1 and 60, so about 0.016667. "1/0" is refused, and so is "1/2/3", whose second
    // part is not a number.
    if (!ToDouble(s.substr(0, slash), num) || !ToDouble(s.substr(slash + 1), den) || den == 0) return false;
    out = num / den;
    return std::isfinite(out);
}

// The reverse of Tokenize. An empty string or a leading # is quoted, because bare it would vanish
// or start a comment; say "hi" becomes "say \"hi\"".
std::string Quote(const std::string& s) {
    bool plain = !s.empty() && s[0] != '#';
    for (char c : s)
        if (c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '\n' || c == '\r') plain = false;
    if (plain) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // Parse cuts the script at line breaks before Tokenize sees it, so a real one inside
        // quotes would split the step.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string Number(double v, const char* format) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Reads the words of one step after its verb.
class Reader {
public:
    // Keeps references, so words and error must outlive the reader. first may equal words.size(),
    // meaning no arguments, but not exceed it, or the unsigned left() would wrap round.
    Reader(const std::vector<std::string>& words, size_t first, std::string& error)
        : mWords(words), mAt(first), mError(error) {}

    size_t left() const { return mWords.size() - mAt; }

    bool Seconds(double& out, const char* what, bool allowZero = false) {
        if (!Has(what)) return false;
        const std::string& w = mWords[mAt++];
        // Zero is refused unless the caller allows it, as the wait verb does; a drag divides by
        // its time and so needs more than 0.
        if (!ToSeconds(w, out) || out < 0 || (!allowZero && out == 0))
            return Fail(std::string(what) + " must be a positive number of seconds, not \"" + w + "\"");
        return true;
    }
    // Adds to out rather than replacing it, so repeated calls collect the path of a drag. With a
    // single word left it fails before taking it.
    bool Point(std::vector<Vector2>& out) {
        if (left() < 2) return Fail("a position needs X and Y");
        double x = 0, y = 0;
        const std::string& wx = mWords[mAt++];
        const std::string& wy = mWords[mAt++];
        if (!ToDouble(wx, x) || !ToDouble(wy, y))
            return Fail("position \"" + wx + " " + wy + "\" is not two numbers");
        out.push_back({static_cast<float>(x), static_cast<float>(y)});
        return true;
    }
    template <class T> bool Int(T& out, const char* what) {
        if (!Has(what)) return false;
        const std::string& w = mWords[mAt++];
        if (!ToInt(w, out)) return Fail(std::string(what) + " must be a whole number, not \"" + w + "\"");
        return true;
    }
    bool Word(std::string& out, const char* what) {
        if (!Has(what)) return false;
        out = mWords[mAt++];
        if (out.empty()) return Fail(std::string(what) + " is empty");
        return true;
    }
    // Unlike Word, lets an empty quoted string through, which is a valid text but not a valid
    // name.
    bool Text(std::string& out) {
        if (!Has("the text")) return false;
        out = mWords[mAt++];
        return true;
    }
    bool OptionalTimeout(double& out) {
        out = InputStep::kDefaultTimeout;
        return left() == 0 || Seconds(out, "the timeout");
    }
    bool End() {
        if (left() == 0) return true;
        return Fail("unexpected \"" + mWords[mAt] + "\"");
    }
    bool Fail(std::string message) {
        mError = std::move(message);
        return false;
    }

private:
    bool Has(const char* what) { return left() > 0 || Fail(std::string("missing ") + what); }

    const std::vector<std::string>& mWords;
    size_t mAt;
    std::string& mError;
};

// The && chains stop at the first argument that fails, so its message is the one kept. End turns
// leftover words into an error.
bool ReadArguments(InputStep& s, Reader& r) {
    switch (s.kind) {
    case Kind::Seed:
        return r.Int(s.number, "the seed") && r.End();
    case Kind::Step:
        if (!r.Seconds(s.seconds, "the step")) return false;
        if (s.seconds > 1) return r.Fail("the step must be at most 1 second");
        return r.End();
    case Kind::Screen:
        if (!r.Int(s.number, "the width") || !r.Int(s.number2, "the height")) return false;
        if (s.number == 0 || s.number2 == 0) return r.Fail("the screen size must be positive");
        return r.End();
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        return r.Int(s.pointer, "the pointer id") && r.Point(s.points) && r.End();
    case Kind::Key: {
        std::string name;
        if (!r.Word(name, "the key name")) return false;
        s.key = InputScript::KeyFromName(name);
        if (s.key == SDLK_UNKNOWN) return r.Fail("unknown key \"" + name + "\"");
        if (r.left() > 0) {
            std::string flag;
            r.Word(flag, "the flag");
            if (flag != "repeat")
                return r.Fail("unexpected \"" + flag + "\" (only \"repeat\" may follow a key)");
            s.repeat = true;
        }
        return r.End();
    }
    case Kind::Text:
        return r.Text(s.name) && r.End();
    case Kind::Window: {
        if (!r.Word(s.name, "the window event")) return false;
        for (const char* w : kWindowEvents)
            if (s.name == w) return r.End();
        return r.Fail("unknown window event \"" + s.name + "\"");
    }
    case Kind::Tap:
        return r.Point(s.points) && r.End();
    case Kind::Hold:
        return r.Seconds(s.seconds, "the hold time") && r.Point(s.points) && r.End();
    case Kind::Drag:
        // Two points are the least a path needs. drag 0.5 0 0 30 0 30 10 reads two here and the
        // third in the loop, which runs until no words are left, so End is not needed.
        if (!r.Seconds(s.seconds, "the drag time") || !r.Point(s.points) || !r.Point(s.points)) return false;
        while (r.left() > 0)
            if (!r.Point(s.points)) return false;
        return true;
    case Kind::Wait:
        return r.Seconds(s.seconds, "the wait", true) && r.End();
    case Kind::WaitFrames:
        return r.Int(s.number, "the frame count") && r.End();
    case Kind::WaitOpen:
    case Kind::WaitClosed:
        return r.Word(s.name, "the view name") && r.OptionalTimeout(s.seconds) && r.End();
    case Kind::TapOn:
        return r.Word(s.name, "the view name") && r.Word(s.object, "the object name") &&
               r.OptionalTimeout(s.seconds) && r.End();
    case Kind::WaitText:
        return r.Word(s.name, "the view name") && r.Word(s.object, "the object name") && r.Text(s.text) &&
               r.OptionalTimeout(s.seconds) && r.End();
    case Kind::Quit:
    case Kind::End:
        return r.End();
    case Kind::Repeat: {
        if (!r.Int(s.number, "the number of rounds")) return false;
        // Without a condition the name stays empty, which is how Format and InputPlayer::Control
        // tell a plain repeat. Word refuses an empty view name, so the two cannot be mixed up.
        if (r.left() == 0) return true;
        std::string until;
        r.Word(until, "until-open or until-closed");
        if (until != "until-open" && until != "until-closed")
            return r.Fail("unexpected \"" + until + "\" (until-open or until-closed may follow)");
        s.untilOpen = until == "until-open";
        return r.Word(s.name, "the view name") && r.End();
    }
    case Kind::IfOpen:
    case Kind::IfClosed:
        return r.Word(s.name, "the view name") && r.End();
    }
    return false;
}

// Pairs every repeat with its end. An end without a repeat, or a repeat without an end, is reported
// and dropped, so the steps inside run once.
void MatchBlocks(std::vector<InputStep>& steps, std::vector<std::string>& errors) {
    std::vector<size_t> open, drop;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind == Kind::Repeat) open.push_back(i);
        if (steps[i].kind != Kind::End) continue;
        if (open.empty()) {
            errors.push_back(std::to_string(steps[i].line) + ": end without a repeat");
            drop.push_back(i);
            continue;
        }
        // The innermost open repeat takes the end. For repeat, repeat, end, end at 0 to 3, step 2
        // pairs with 1 and step 3 with 0; InputPlayer jumps by these indices.
        steps[i].partner = open.back();
        steps[open.back()].partner = i;
        open.pop_back();
    }
    for (size_t i : open) {
        errors.push_back(std::to_string(steps[i].line) + ": repeat without an end");
        drop.push_back(i);
    }
    // The recursion below ends here: its second pass finds every block paired and drops nothing.
    if (drop.empty()) return;
    std::vector<InputStep> kept;
    for (size_t i = 0; i < steps.size(); ++i)
        if (std::find(drop.begin(), drop.end(), i) == drop.end()) kept.push_back(std::move(steps[i]));
    steps = std::move(kept);
    // Indices moved: pair again (what is left is balanced).
    MatchBlocks(steps, errors);
}

} // namespace

// "Back" is the script's own word for this key. KeyFromName has to check for the same word, so
// that a recorded press can be read again.
std::string InputScript::KeyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return "Back";
    return SDL_GetKeyName(key);
}

SDL_Keycode InputScript::KeyFromName(const std::string& name) {
    if (name == "Back") return SDLK_AC_BACK;
    return SDL_GetKeyFromName(name.c_str());
}

// No step with an empty error means a blank or comment line, so the caller must pass error in
// empty. The line at 12 0.2000 tap 100 50 sets frame 12 and time 0.2, leaves the index on 3 for
// the verb, and the reader starts at 4.
std::optional<InputStep> InputScript::ParseLine(std::string_view text, int line, std::string& error) {
    std::vector<std::string> words;
    if (!Tokenize(text, words, error)) return std::nullopt;
    if (words.empty()) return std::nullopt;
    InputStep s;
    s.line = line;
    size_t at = 0;
    if (words[0] == "at") {
        if (words.size() < 2 || !ToInt(words[1], s.frame) || s.frame < 0) {
            error = "\"at\" needs a frame number";
            return std::nullopt;
        }
        at = 2;
        double t = 0;
        // The time is optional. No verb reads as a number, so a word that does can only be the
        // time.
        if (at < words.size() && ToDouble(words[at], t)) {
            s.time = t;
            ++at;
        }
        if (at == words.size()) {
            error = "\"at\" needs a step after the frame";
            return std::nullopt;
        }
    }
    const Verb* verb = nullptr;
    for (const Verb& v : kVerbs)
        if (words[at] == v.word) verb = &v;
    if (!verb) {
        error = "unknown step \"" + words[at] + "\"";
        return std::nullopt;
    }
    s.kind = verb->kind;
    if (at > 0 && s.isSetting()) {
        error = std::string("\"") + verb->word + "\" cannot be timed with \"at\"";
        return std::nullopt;
    }
    Reader r(words, at + 1, error);
    if (!ReadArguments(s, r)) {
        // The reader wrote its message into error, so the verb goes in front, as in tap: a
        // position needs X and Y.
        error = std::string(verb->word) + ": " + error;
        return std::nullopt;
    }
    return s;
}

// A Down step for pointer 7 at (100, 50.5), frame 12 and time 0.2 becomes at 12 0.2000 down 7
// 100.00 50.50.
std::string InputScript::Format(const InputStep& s) {
    std::string out;
    if (s.frame >= 0) {
        out = "at ";
        out += std::to_string(s.frame);
        out += ' ';
        // The time only informs whoever reads the file: InputPlayer goes by the frame number.
        if (s.time >= 0) {
            out += Number(s.time, "%.4f");
            out += ' ';
        }
    }
    out += VerbOf(s.kind);
    auto word = [&](const std::string& w) {
        out += ' ';
        out += w;
    };
    auto point = [&](Vector2 p) {
        // Two decimals match the hundredths kept by InputEvents::Quantize, so rounded positions
        // lose nothing.
        word(Number(p.x, "%.2f"));
        word(Number(p.y, "%.2f"));
    };
    switch (s.kind) {
    case Kind::Seed:
        word(std::to_string(s.number));
        break;
    case Kind::Step:
        // 17 significant digits are enough to read back the exact same double, so a replay can use
        // the recorded step unchanged.
        word(Number(s.seconds, "%.17g"));
        break;
    case Kind::Screen:
        word(std::to_string(s.number));
        word(std::to_string(s.number2));
        break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        word(std::to_string(s.pointer));
        if (!s.points.empty()) point(s.points[0]);
        break;
    case Kind::Key:
        word(Quote(KeyName(s.key)));
        if (s.repeat) word("repeat");
        break;
    case Kind::Text:
        word(Quote(s.name));
        break;
    case Kind::Window:
        word(s.name);
        break;
    case Kind::Tap:
        if (!s.points.empty()) point(s.points[0]);
        break;
    case Kind::Hold:
    case Kind::Drag:
        word(Number(s.seconds, "%.6g"));
        for (Vector2 p : s.points)
            point(p);
        break;
    case Kind::Wait:
        word(Number(s.seconds, "%.6g"));
        break;
    case Kind::WaitFrames:
        word(std::to_string(s.number));
        break;
    case Kind::WaitOpen:
    case Kind::WaitClosed:
        word(Quote(s.name));
        word(Number(s.seconds, "%.6g"));
        break;
    case Kind::TapOn:
        word(Quote(s.name));
        word(Quote(s.object));
        word(Number(s.seconds, "%.6g"));
        break;
    case Kind::WaitText:
        word(Quote(s.name));
        word(Quote(s.object));
        word(Quote(s.text));
        word(Number(s.seconds, "%.6g"));
        break;
    case Kind::Quit:
    case Kind::End:
        break;
    case Kind::Repeat:
        word(std::to_string(s.number));
        if (!s.name.empty()) {
            word(s.untilOpen ? "until-open" : "until-closed");
            word(Quote(s.name));
        }
        break;
    case Kind::IfOpen:
    case Kind::IfClosed:
        word(Quote(s.name));
        break;
    }
    return out;
}

InputScript InputScript::Parse(std::string_view text, std::vector<std::string>& errors) {
    InputScript script;
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a line break. A carriage return at the end of a line is left in
        // and skipped by Tokenize as white space.
        if (end == std::string_view::npos) end = text.size();
        ++line;
        std::string error;
        std::optional<InputStep> s = InputScript::ParseLine(text.substr(start, end - start), line, error);
        start = end + 1;
        if (!s) {
            if (!error.empty()) errors.push_back(std::to_string(line) + ": " + error);
            continue;
        }
        if (s->isSetting() && !script.steps.empty()) {
            errors.push_back(std::to_string(line) + ": " + VerbOf(s->kind) +
                             " must come before the first step it applies to");
            continue;
        }
        // A second seed or step line before the first played step is accepted and replaces the
        // earlier value.
        if (s->kind == Kind::Seed)
            script.seed = s->number;
        else if (s->kind == Kind::Step)
            script.step = s->seconds;
        else
            script.steps.push_back(std::move(*s));
    }
    MatchBlocks(script.steps, errors);
    return script;
}

} // namespace tavrine
