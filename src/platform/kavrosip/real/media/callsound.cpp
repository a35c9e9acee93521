/*
 * Adds prepared 8 kHz samples to the frames a call sends, and builds such samples for progress
 * tones and DTMF digits. The tone functions turn lists of steps, each up to two frequencies and a
 * length, into one buffer that a sound can then play once or in a loop. A sound keeps its place
 * between frames, so each mix continues where the last one stopped.
 */
#include "real/media/callsound.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace KavroSIP::Real {

CallSound::CallSound(std::vector<int16_t> samples, bool loop, std::function<void()> finished)
    : m_samples(std::move(samples))
    , m_loop(loop)
    , m_finished(std::move(finished))
{
}

bool CallSound::Mix(int16_t *samples, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // The end is noticed only when another sample is needed: 320 samples in frames of 160 give
        // true twice, and the third call returns false with nothing added. When the end falls
        // inside a frame, what was already added stays. A looping sound wraps in mid-frame, but an
        // empty one ends at once, since there is nothing to wrap to.
        if (m_position == m_samples.size()) {
            if (!m_loop || m_samples.empty())
                return false;
            m_position = 0;
        }
        const int sum = samples[i] + m_samples[m_position++];
        samples[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
    }
    return true;
}

void CallSound::Finished()
{
    // Cleared first, so that a handler asking IsPlaying already gets false.
    m_playing = false;
    if (m_finished)
        m_finished();
}

namespace Tones {

namespace {

constexpr double Rate = 8000;
constexpr double Level = 6000; // of each frequency of a pair

struct Step
{
    double first, second; // Hz; 0 for none
    int milliseconds;
};

void Render(std::vector<int16_t> &out, const Step &step)
{
    // 800 ms give 6400 samples. Two frequencies peak at 12000 together, well inside 16 bits; a
    // step with neither adds zeros.
    const size_t count = size_t(step.milliseconds * Rate / 1000);
    for (size_t i = 0; i < count; ++i) {
        double value = 0;
        for (double f : { step.first, step.second }) {
            if (f > 0)
                value += Level * std::sin(2 * M_PI * f * double(i) / Rate);
        }
        out.push_back(static_cast<int16_t>(value));
    }
}

std::vector<int16_t> Cadence(std::initializer_list<Step> steps)
{
    std::vector<int16_t> out;
    for (const Step &step : steps)
        Render(out, step);
    return out;
}

} // namespace

std::vector<int16_t> Progress(int code)
{
    // The usual national patterns: 2 to 4 ringing back, 8 dial tone, 9 call waiting, 10 hold,
    // 14 to 16 busy, 17 to 19 congestion, 20 dropped, 21 to 23 the three-tone failure signal;
    // the three of a kind for Russia, the United Kingdom and the United States.
    switch (code) {
    case 2:
        return Cadence({ { 425, 0, 800 }, { 0, 0, 3200 } });
    case 3:
        return Cadence({ { 400, 450, 400 }, { 0, 0, 200 }, { 400, 450, 400 }, { 0, 0, 2000 } });
    case 4:
        return Cadence({ { 440, 480, 2000 }, { 0, 0, 4000 } });
    case 8:
        // A second holds 425 whole periods, so the loop joins without a jump.
        return Cadence({ { 425, 0, 1000 } });
    case 9:
        return Cadence({ { 425, 0, 200 }, { 0, 0, 200 }, { 425, 0, 200 }, { 0, 0, 3400 } });
    case 10:
        return Cadence({ { 425, 0, 200 }, { 0, 0, 4800 } });
    case 14:
        return Cadence({ { 425, 0, 400 }, { 0, 0, 400 } });
    case 15:
        return Cadence({ { 400, 0, 375 }, { 0, 0, 375 } });
    case 16:
    case 19:
        return Cadence({ { 480, 620, code == 16 ? 500 : 250 }, { 0, 0, code == 16 ? 500 : 250 } });
    case 17:
    case 20:
        return Cadence({ { 425, 0, 200 }, { 0, 0, 200 } });
    case 18:
        return Cadence({ { 400, 0, 400 }, { 0, 0, 350 }, { 400, 0, 225 }, { 0, 0, 525 } });
    case 21:
    case 22:
    case 23:
        return Cadence({ { 950, 0, 330 }, { 1400, 0, 330 }, { 1800, 0, 330 }, { 0, 0, 1000 } });
    default:
        return {};
    }
}

std::vector<int16_t> Dtmf(const std::string &digits)
{
    static const char keys[] = "123A456B789C*0#D";
    static const double rows[] = { 697, 770, 852, 941 };
    static const double columns[] = { 1209, 1336, 1477, 1633 };
    std::vector<int16_t> out;
    for (char digit : digits) {
        const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
        // strchr would also find the string's closing zero, giving index 16 and reading past both
        // tables, so a zero character is ruled out first.
        const char *at = key ? std::strchr(keys, key) : nullptr;
        if (!at)
            return {};
        const size_t index = size_t(at - keys);
        // '5' is at index 5: row 1, column 1, so 770 and 1336 Hz.
        Render(out, { rows[index / 4], columns[index % 4], 100 });
        Render(out, { 0, 0, 50 });
    }
    return out;
}

} // namespace Tones

} // namespace KavroSIP::Real
