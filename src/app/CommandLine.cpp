/*
 * Turns the argument list into a CommandLine, or into an error text and no result. Parse walks the
 * arguments once, matching each against the known options; those with a value pull the next
 * argument through a local helper and check it with the strict number parsers above. The first bad
 * option ends the parse and drops everything read so far. When an option is repeated, the later
 * value replaces the earlier.
 */
#include "app/CommandLine.h"

#include "engine/core/CharConv.h"

#include <charconv>
#include <cmath>

namespace tavrine {

namespace {
bool ParseInt(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "12x" stops at the x and fails, and an empty text has no
    // number to read.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseUnsigned(const std::string& s, uint64_t& out) {
    // from_chars takes no minus sign for an unsigned type, so "-1" fails instead of wrapping round
    // to a huge value.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
    auto [p, ec] = CharConv::FromChars(s.data(), s.data() + s.size(), out);
    // The finite check keeps infinities and NaN out; a NaN would slip past range checks made with
    // < and >, since such comparisons are false for it.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Seconds as a number ("0.016666") or a fraction ("1/60").
bool ParseSeconds(const std::string& s, double& out) {
    auto slash = s.find('/');
    if (slash == std::string::npos) return ParseDouble(s, out);
    double num = 0, den = 0;
    // Only the first slash splits the text, so "1/60/2" fails on "60/2". A zero divisor is refused
    // before the division.
    if (!ParseDouble(s.substr(0, slash), num) || !ParseDouble(s.substr(slash + 1), den) || den == 0)
        return false;
    out = num / den;
    return true;
}
} // namespace

const char* CommandLine::Usage() {
    return "usage: tavrine [--headless] [--frames N] [--fixed-dt SECONDS|1/FPS] [--seed N] [--data-dir DIR]\n"
           "               [--screenshot FILE.png] [--state-out FILE.json] [--autoplay] [--battle] "
           "[--mining]\n"
           "               [--player bot|still|sweeper|follower|lifter] [--battles N] [--no-draw]\n"
           "               [--frame-times FILE.csv] [--record FILE] [--replay FILE]";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the value of option a. It moves i, so the loop's own step then goes on to the
        // next option; a stays bound to the option's name and can still be used in messages.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // The next argument is taken as it stands, even if it begins with dashes.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--no-draw") {
            c.noDraw = true;
        } else if (a == "--autoplay") {
            c.autoplay = true;
        } else if (a == "--battle") {
            c.battle = true;
        } else if (a == "--mining") {
            c.mining = true;
        } else if (a == "--help" || a == "-h") {
            // Help does not stop the parse: a bad option after it still gives an error.
            c.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero is allowed but negatives are not, so the default of -1 remains only when the
            // option was not given.
            if (!ParseInt(v, c.frames) || c.frames < 0) {
                error = "--frames takes a whole number of frames, not " + v;
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            // "1/60" gives about 0.0167 and "1/1" is just allowed; "2/1" is too long and "0" would
            // not advance time.
            if (!ParseSeconds(v, c.fixedDt) || c.fixedDt <= 0 || c.fixedDt > 1) {
                error = "--fixed-dt takes seconds per frame between 0 and 1, not " + v;
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t seed = 0;
            if (!ParseUnsigned(v, seed)) {
                error = "--seed takes a whole number, not " + v;
                return std::nullopt;
            }
            // Stored as an optional, so an explicit seed of 0 differs from no seed.
            c.seed = seed;
        } else if (a == "--player") {
            if (!value(c.player)) return std::nullopt;
            // An empty name matches none of these and is refused, so c.player is empty only when
            // the option was not given.
            if (c.player != "bot" && c.player != "still" && c.player != "sweeper" && c.player != "follower" &&
                c.player != "lifter") {
                error = "--player takes bot, still, sweeper, follower or lifter, not " + c.player;
                return std::nullopt;
            }
        } else if (a == "--battles") {
            if (!value(v)) return std::nullopt;
            int64_t n = 0;
            // Parsing into 64 bits and checking the range first makes the narrowing to int below
            // lossless.
            if (!ParseInt(v, n) || n < 1 || n > 1000000) {
                error = "--battles takes a whole number of battles, not " + v;
                return std::nullopt;
            }
            c.battles = static_cast<int>(n);
        } else if (a == "--data-dir" || a == "--screenshot" || a == "--state-out" || a == "--frame-times") {
            // An empty path would quietly mean "the default" or "none": refuse it instead.
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = a + " takes a path, not an empty text";
                return std::nullopt;
            }
            (a == "--data-dir"     ? c.dataDir
             : a == "--screenshot" ? c.screenshot
             : a == "--state-out"  ? c.stateOut
                                   : c.frameTimes) = v;
        } else if (a == "--record") {
            if (!value(c.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(c.replay)) return std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return c;
}

} // namespace tavrine
