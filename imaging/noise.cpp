#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "kernel.h"
#include "picture.h"

namespace kernels {

namespace {

// Uniform in (0, 1] from the engine's own numbers, which the standard fixes for every library,
// unlike its distributions.
double uniform(std::mt19937& engine) {
    return (double(engine()) + 1.0) / 4294967296.0;
}

// Box and Muller's standard normal.
double normal(std::mt19937& engine) {
    const double u = uniform(engine), v = uniform(engine);
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

}  // namespace

ColourValue pack(const std::array<int, 3>& c) {
    const auto cut = [](int v) { return std::clamp(v, 0, 255); };
    return cut(c[0]) | cut(c[1]) << 8 | cut(c[2]) << 16;
}

Picture with_noise(const Picture& picture, const Noise& noise) {
    if (noise.kind == NoiseKind::None || noise.amount == 0) return picture;
    Picture noisy = picture;
    // A grey picture gets grey noise, and stays grey; a colour one gets it channel by channel.
    const bool grey = std::all_of(picture.pixels.begin(), picture.pixels.end(), [](ColourValue p) {
        const auto c = channels_of(p);
        return c[0] == c[1] && c[1] == c[2];
    });
    std::mt19937 engine(noise.seed);
    for (ColourValue& pixel : noisy.pixels) {
        if (noise.kind == NoiseKind::Gaussian) {
            auto c = channels_of(pixel);
            const int shared = grey ? int(std::lround(noise.amount * normal(engine))) : 0;
            for (int& channel : c)
                channel += grey ? shared : int(std::lround(noise.amount * normal(engine)));
            pixel = pack(c);
        } else if (uniform(engine) * 100 <= noise.amount) {
            pixel = engine() & 1 ? 0xFFFFFF : 0;  // salt or pepper, even odds
        }
    }
    return noisy;
}

}  // namespace kernels
