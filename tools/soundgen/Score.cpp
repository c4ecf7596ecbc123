/*
 * Turns the text notation into notes and chords timed in steps, and degrees into frequencies. One
 * tokenizer keeps the running step count, checks bar lines and lengths, and hands each token to a
 * callback; the melody and chord parsers differ in what they build there. A rejected token throws
 * at once with the line's name, bar and token, so no partial result gets out.
 */
#include "Score.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace soundgen {

double Mode::frequency(int degree, int octave) const {
    // Cents are 1200 to the octave, so the fifth degree of Shur on D (700 cents) an octave up is
    // 293.66 * 2^(1 + 700/1200), about 880 Hz. `at` throws for a degree outside 1 to 7.
    return tonicHz * std::exp2(octave + cents.at(static_cast<std::size_t>(degree - 1)) / 1200.0);
}

namespace {

struct Token {
    std::string_view pitch;  // everything before `:`
    int length = 1;
};

[[noreturn]] void fail(std::string_view what, int bar, std::string_view token,
                       std::string_view problem) {
    throw std::runtime_error(std::string(what) + ", bar " + std::to_string(bar) + ", \"" +
                             std::string(token) + "\": " + std::string(problem));
}

// Walks the tokens, checking bar lines; `onToken` gets each token, its step and its bar.
int walk(std::string_view text, int stepsPerBar, std::string_view what,
         const std::function<void(const Token&, int step, int bar)>& onToken) {
    int step = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(' ', at);
        if (begin == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find(' ', begin), text.size());
        const std::string_view raw = text.substr(begin, end - begin);
        at = end;
        const int bar = step / stepsPerBar + 1;
        if (raw == "|") {
            // A bar line takes no time; it only demands that the steps so far fill whole bars.
            if (step % stepsPerBar != 0) {
                fail(what, bar, raw,
                     "the bar holds " + std::to_string(step % stepsPerBar) + " steps, not " +
                         std::to_string(stepsPerBar));
            }
            continue;
        }
        Token token{raw, 1};
        if (const std::size_t colon = raw.find(':'); colon != std::string_view::npos) {
            token.pitch = raw.substr(0, colon);
            try {
                token.length = std::stoi(std::string(raw.substr(colon + 1)));
            } catch (const std::exception&) {
                fail(what, bar, raw, "the length is not a number");
            }
            if (token.length < 1) {
                fail(what, bar, raw, "the length must be at least one step");
            }
        }
        onToken(token, step, bar);
        // The callback has seen the step where the token begins; only now does time move on, for
        // rests too, which is how a rest leaves its gap.
        step += token.length;
    }
    // The end of the text counts as a bar line, so a closing `|` may be left out; empty text
    // passes with 0 steps.
    if (step % stepsPerBar != 0) {
        fail(what, step / stepsPerBar + 1, "end", "the last bar is incomplete");
    }
    return step;
}

int degreeOf(char c, std::string_view what, int bar, std::string_view token) {
    if (c < '1' || c > '7') {
        fail(what, bar, token, "a degree must be 1 to 7");
    }
    return c - '0';
}

}  // namespace

std::vector<ScoreNote> parseMelody(std::string_view text, int stepsPerBar, std::string_view what) {
    std::vector<ScoreNote> notes;
    walk(text, stepsPerBar, what, [&](const Token& token, int step, int bar) {
        if (token.pitch == "r") {
            return;
        }
        // A token such as `:4` has an empty pitch, which must be caught before its first character
        // is read.
        if (token.pitch.empty()) {
            fail(what, bar, token.pitch, "no pitch");
        }
        ScoreNote note{step, token.length, degreeOf(token.pitch[0], what, bar, token.pitch)};
        for (char mark : token.pitch.substr(1)) {
            if (mark == '\'') {
                ++note.octave;
            } else if (mark == ',') {
                --note.octave;
            } else {
                fail(what, bar, token.pitch, "unknown mark");
            }
        }
        notes.push_back(note);
    });
    return notes;
}

std::vector<ScoreChord> parseChords(std::string_view text, int stepsPerBar, std::string_view what) {
    std::vector<ScoreChord> chords;
    walk(text, stepsPerBar, what, [&](const Token& token, int step, int bar) {
        if (token.pitch.empty()) {
            fail(what, bar, token.pitch, "no chord");
        }
        ScoreChord chord{step, token.length, {}};
        // The root sits an octave below the tonic; every further tone is the next one up.
        int octave = -1;
        int previous = 0;
        for (char c : token.pitch) {
            const int degree = degreeOf(c, what, bar, token.pitch);
            // A degree no higher than the last must lie in the next octave: `613` gives 6 in
            // octave -1, then 1 and 3 in octave 0, while `135` stays in -1 throughout.
            if (previous != 0 && degree <= previous) {
                ++octave;
            }
            chord.tones.push_back({step, token.length, degree, octave});
            previous = degree;
        }
        chords.push_back(std::move(chord));
    });
    return chords;
}

int lengthInSteps(std::string_view text, int stepsPerBar, std::string_view what) {
    // Bar lines and lengths are still checked, but pitches are not, as the callback ignores them.
    return walk(text, stepsPerBar, what, [](const Token&, int, int) {});
}

}  // namespace soundgen
