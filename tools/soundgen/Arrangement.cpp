/*
 * Turns a piece's score into one stereo loop. renderLoop first adds up the passage lengths,
 * because the circular buffers need their full size before any sound is placed. A Renderer then
 * parses each passage and synthesises its lead, pads, bass, arpeggio and drums, adding every sound
 * to a shared dry bus and a reverb send. Timing, loudness and sound seeds all draw on one seeded
 * noise stream, so adding or reordering a draw changes what follows it. finish comes last, since
 * the reverb needs the complete send.
 */
#include "Arrangement.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Dsp.h"
#include "Instruments.h"
#include "Reverb.h"

namespace soundgen {
namespace {

// The two buses a piece is mixed into: what is heard directly and what goes to the room.
struct Mix {
    Stereo dry;
    Mono send;

    // The start is rounded to the nearest frame and may be negative: a sound nudged to -0.005 s
    // starts at frame -110, which mixAround places 110 frames before the loop's end. The send is
    // mono, so pan affects only the dry bus.
    void add(const Mono& sound, double seconds, double gain, double pan, double room) {
        const long at = std::lround(seconds * SAMPLE_RATE);
        mixAround(dry, sound, at, static_cast<float>(gain), static_cast<float>(pan));
        mixAround(send, sound, at, static_cast<float>(gain * room));
    }
};

// Small deterministic variations that keep repeated notes from sounding mechanical.
class Feel {
  public:
    explicit Feel(std::uint32_t seed) : noise_(seed) {}
    // At most 6 ms early or late.
    double nudge() { return 0.006 * noise_.next(); }
    // Between 0.8 and 1.0, so variation only ever softens a stroke.
    double velocity() { return 0.9 + 0.1 * noise_.next(); }
    // The factor stays under 2^32 (about 4.29e9), which keeps the conversion to 32 bits in range.
    std::uint32_t seed() { return static_cast<std::uint32_t>(noise_.unit() * 4.0e9); }

  private:
    Noise noise_;
};

constexpr double GRACE_SECONDS = 0.07;

struct Placement {
    double gain;
    double pan;
    double room;
};

// A doubling voice keeps the pan and room of its instrument and only drops in gain, the Tar from
// 1.2 to 0.6 for instance. None gets zero gain and so stays silent.
Placement placementOf(Lead lead, bool doubling) {
    switch (lead) {
        case Lead::Ney:
            return {doubling ? 0.25 : 0.41, -0.15, 0.4};
        case Lead::Tar:
            return {doubling ? 0.6 : 1.2, 0.2, 0.3};
        case Lead::Santur:
            return {doubling ? 0.8 : 1.5, 0.3, 0.35};
        case Lead::None:
            break;
    }
    return {0, 0, 0};
}

// Every lead but the Santur gets the second tone; the Ney never gets here because lead sends it to
// breaths. Tremolo starts off and is switched on per note.
PluckTone pluckToneOf(Lead lead) {
    if (lead == Lead::Santur) {
        return {.brightness = 0.75, .sustain = 3.0, .position = 0.12, .tremoloRate = 0};
    }
    return {.brightness = 0.5, .sustain = 2.2, .position = 0.21, .tremoloRate = 0};
}

// Keeps a reference to the piece, which must outlive it, and serves for one render only, since
// finish moves the dry bus out.
class Renderer {
  public:
    Renderer(const Piece& piece, std::size_t frames)
        : piece_(piece), mix_{Stereo(frames), Mono(frames, 0.0f)}, feel_(piece.seed) {}

    // `firstStep` is the passage's place in the loop; `index` only numbers it from 1 in error
    // messages.
    void passage(const Passage& passage, int firstStep, int index) {
        const std::string name = "passage " + std::to_string(index + 1);
        const auto melody = parseMelody(passage.section->melody, piece_.stepsPerBar, name);
        const auto chords = parseChords(passage.section->chords, piece_.stepsPerBar, name);
        lead(melody, passage.lead, firstStep, 0, false);
        if (passage.doubling != Lead::None) {
            lead(melody, passage.doubling, firstStep, 1, true);
        }
        const int steps = lengthInSteps(passage.section->chords, piece_.stepsPerBar, name);
        // renderLoop spaces the passages by their chords alone, so a longer melody would spill
        // into the next passage and a shorter one would leave a hole.
        if (lengthInSteps(passage.section->melody, piece_.stepsPerBar, name) != steps) {
            throw std::runtime_error(name + ": the melody and the chords differ in length");
        }
        const int bars = steps / piece_.stepsPerBar;
        for (const ScoreChord& chord : chords) {
            harmony(chord, firstStep, passage.arpeggio);
        }
        if (passage.drums > 0) {
            for (int bar = 0; bar < bars; ++bar) {
                // The last bar takes the fill: of four bars, the first three play the pattern. A
                // passage of one bar plays just the fill.
                drumBar(firstStep + bar * piece_.stepsPerBar, bar + 1 == bars, passage.drums);
            }
        }
    }

    // Call once, after every passage: sound added later would miss the room, and the dry bus is
    // gone afterwards.
    Stereo finish() {
        Stereo room = reverberate(mix_.send, {.size = 0.82, .damping = 0.4}, true);
        for (std::size_t i = 0; i < room.frames(); ++i) {
            mix_.dry.left[i] += room.left[i];
            mix_.dry.right[i] += room.right[i];
        }
        return std::move(mix_.dry);
    }

  private:
    double seconds(int step) const { return step * piece_.stepSeconds; }

    void lead(const std::vector<ScoreNote>& melody, Lead lead, int firstStep, int octaveShift,
              bool doubling) {
        const Placement place = placementOf(lead, doubling);
        // Wind notes depend on their neighbours and are rendered as whole phrases, while plucked
        // notes are rendered one at a time below.
        if (lead == Lead::Ney) {
            breaths(melody, firstStep, octaveShift, place);
            return;
        }
        const PluckTone tone = pluckToneOf(lead);
        for (const ScoreNote& note : melody) {
            const double hz = piece_.mode->frequency(note.degree, note.octave + octaveShift);
            // A fresh copy for each note, so the roll of a long note does not carry over to a
            // short one after it.
            PluckTone held = tone;
            // Long notes are rolled, as players of both instruments sustain them.
            if (note.length >= 3) {
                held.tremoloRate = lead == Lead::Santur ? 12 : 10;
            }
            const double gate = seconds(note.length);
            add(pluck(hz, gate, feel_.velocity(), held, feel_.seed()),
                seconds(firstStep + note.step) + feel_.nudge(), place);
        }
    }

    // Notes that follow each other without a rest are one breath, slurred together.
    void breaths(const std::vector<ScoreNote>& melody, int firstStep, int octaveShift,
                 Placement place) {
        // Times inside a breath count from its first note: with a breath begun at step 4, a note
        // at step 8 starts four steps in.
        std::vector<WindNote> breath;
        int breathStart = 0;
        // Renders the collected notes as one sound and empties the list for the next breath. With
        // nothing collected it does nothing and draws no seed.
        const auto blow = [&] {
            if (!breath.empty()) {
                add(wind(breath, feel_.seed()), seconds(firstStep + breathStart), place);
                breath.clear();
            }
        };
        for (std::size_t i = 0; i < melody.size(); ++i) {
            const ScoreNote& note = melody[i];
            if (breath.empty()) {
                breathStart = note.step;
            }
            const double start = seconds(note.step - breathStart);
            double length = seconds(note.length);
            const double velocity = feel_.velocity();
            // Long notes open with a quick flick from the note above, the reed flute's
            // usual ornament.
            if (note.length >= 4) {
                const ScoreNote above = stepUp(note);
                breath.push_back({start, GRACE_SECONDS,
                                  piece_.mode->frequency(above.degree, above.octave + octaveShift),
                                  velocity});
                length -= GRACE_SECONDS;
            }
            // The main note gives up the grace note's time at its front, so its end stays put. At
            // 0.25 s a step, a note of 4 steps has its grace from 0 to 0.07 s and the main note
            // from 0.07 to 1.0 s. Without a grace the start is unchanged.
            breath.push_back({start + seconds(note.length) - length, length,
                              piece_.mode->frequency(note.degree, note.octave + octaveShift),
                              velocity});
            // A note at step 0 of length 2 joins one at step 2 but not one at step 3. The last
            // note always ends its breath.
            const bool restFollows =
                i + 1 == melody.size() || melody[i + 1].step > note.step + note.length;
            if (restFollows) {
                blow();
            }
        }
        blow();
    }

    // Degrees run from 1 to 7, so the step above 7 is degree 1 an octave higher. The note is taken
    // by value, leaving the melody untouched.
    static ScoreNote stepUp(ScoreNote note) {
        if (++note.degree > 7) {
            note.degree = 1;
            ++note.octave;
        }
        return note;
    }

    // Degrees past the last chord tone start again an octave up. With three tones, degree 5 gives
    // index 4: the second tone (4 % 3 = 1), one octave higher (4 / 3 = 1). The chord must have a
    // tone and the degree must be at least 1.
    double chordTone(const ScoreChord& chord, const ScoreNote& pick, int octaveShift) const {
        const int count = static_cast<int>(chord.tones.size());
        const int index = pick.degree - 1;
        const ScoreNote& tone = chord.tones[static_cast<std::size_t>(index % count)];
        return piece_.mode->frequency(tone.degree,
                                      tone.octave + index / count + pick.octave + octaveShift);
    }

    void harmony(const ScoreChord& chord, int firstStep, bool arpeggio) {
        std::vector<double> tones;
        for (const ScoreNote& tone : chord.tones) {
            tones.push_back(piece_.mode->frequency(tone.degree, tone.octave));
        }
        const double start = seconds(firstStep + chord.step);
        // Two takes of the chord, one to each side, make it wide without blurring the middle.
        for (double side : {-0.6, 0.6}) {
            // Each take draws its own seed; with equal seeds both sides would be identical and
            // sound as one in the centre.
            add(pad(tones, seconds(chord.length), feel_.seed()), start, {0.22, side, 0.3});
        }

        // The bass stays in one low octave whatever the chord's root.
        double bassShift = 0.5;
        // Halves until the first tone is at 110 Hz or lower: 294 Hz goes to 147 and then 73.5. The
        // one factor serves the whole chord, so the bass line keeps its intervals and its higher
        // notes may pass 110 Hz.
        while (tones.front() * bassShift > 110) {
            bassShift *= 0.5;
        }
        // The bass and arpeggio patterns are one bar long and repeat per bar, so part of a bar at
        // the end would get neither.
        if (chord.length % piece_.stepsPerBar != 0) {
            throw std::runtime_error("a chord at step " + std::to_string(chord.step) +
                                     " does not last whole bars");
        }
        for (int bar = 0; bar < chord.length / piece_.stepsPerBar; ++bar) {
            const int barStep = firstStep + chord.step + bar * piece_.stepsPerBar;
            for (const ScoreNote& n : parseMelody(piece_.bassLine, piece_.stepsPerBar, "bass")) {
                const double hz = chordTone(chord, n, 0) * bassShift;
                // Held for nine tenths of its length, which leaves a short gap before the next
                // bass note.
                add(bass(hz, seconds(n.length) * 0.9, feel_.velocity()),
                    seconds(barStep + n.step) + feel_.nudge(), {0.36, 0.0, 0.05});
            }
            if (!arpeggio) {
                continue;
            }
            for (const ScoreNote& n :
                 parseMelody(piece_.arpeggio, piece_.stepsPerBar, "arpeggio")) {
                const PluckTone tone{.brightness = 0.45, .sustain = 1.6, .position = 0.15};
                // Plays an octave above the chord's own tones and a fifth softer than the feel
                // alone would make it.
                add(pluck(chordTone(chord, n, 1), seconds(n.length), 0.8 * feel_.velocity(), tone,
                          feel_.seed()),
                    seconds(barStep + n.step) + feel_.nudge(), {0.45, 0.35, 0.35});
            }
        }
    }

    // Each character lasts half a step: with 8 steps a bar the pattern needs 16 characters, and
    // the one at index 3 falls 1.5 steps in.
    void drumBar(int barStep, bool fill, double level) {
        const std::string_view pattern = fill ? piece_.drumFill : piece_.drums;
        if (pattern.size() != static_cast<std::size_t>(2 * piece_.stepsPerBar)) {
            throw std::runtime_error("drum pattern \"" + std::string(pattern) + "\" needs " +
                                     std::to_string(2 * piece_.stepsPerBar) + " characters");
        }
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const double at = seconds(barStep) + 0.5 * piece_.stepSeconds * static_cast<double>(i);
            // Every stroke gets its own loudness, seed and nudge. `level` scales the gain, and
            // with it the share sent to the room.
            const auto hit = [&](Stroke stroke, double velocity, double pan) {
                add(drum(stroke, velocity * feel_.velocity(), feel_.seed()), at + feel_.nudge(),
                    {0.32 * level, pan, 0.15});
            };
            switch (pattern[i]) {
                case 'D':
                    hit(Stroke::Dum, 1.0, 0.0);
                    break;
                case 'd':
                    hit(Stroke::Dum, 0.6, 0.0);
                    break;
                case 'T':
                    hit(Stroke::Tak, 0.9, 0.1);
                    break;
                case 't':
                    hit(Stroke::Tak, 0.6, 0.1);
                    break;
                case 'k':
                    hit(Stroke::Ghost, 0.4, 0.15);
                    break;
                case 's':
                    hit(Stroke::Rings, 0.5, -0.2);
                    break;
                case '.':
                    break;
                // A mistyped character stops the render instead of passing as a rest.
                default:
                    throw std::runtime_error("drum pattern \"" + std::string(pattern) +
                                             "\" has an unknown stroke '" + pattern[i] + "'");
            }
        }
    }

    void add(const Mono& sound, double start, Placement place) {
        mix_.add(sound, start, place.gain, place.pan, place.room);
    }

    const Piece& piece_;
    Mix mix_;
    Feel feel_;
};

}  // namespace

// Sections of 32, 32 and 16 steps start at 0, 32 and 64 and make a loop of 80. Tails need no extra
// frames because they wrap to the beginning.
Stereo renderLoop(const Piece& piece) {
    int steps = 0;
    std::vector<int> starts;
    for (std::size_t i = 0; i < piece.passages.size(); ++i) {
        starts.push_back(steps);
        steps += lengthInSteps(piece.passages[i].section->chords, piece.stepsPerBar,
                               "passage " + std::to_string(i + 1));
    }
    Renderer renderer(piece, framesFor(steps * piece.stepSeconds));
    for (std::size_t i = 0; i < piece.passages.size(); ++i) {
        renderer.passage(piece.passages[i], starts[i], static_cast<int>(i));
    }
    return renderer.finish();
}

}  // namespace soundgen
