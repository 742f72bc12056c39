#include "response.h"

#include <cmath>
#include <complex>

namespace kernels {

Response response(const Kernel& kernel, int divisor) {
    constexpr int N = Response::Side;
    // e^(−2πi k / N) for every k, so that a cell's phase is looked up exactly by (u·dx + v·dy)
    // mod N, and a weight at the anchor is multiplied by exactly 1.
    std::array<std::complex<double>, N> turns;
    for (int k = 0; k < N; ++k) {
        const double angle = -2 * 3.141592653589793 * k / N;
        turns[std::size_t(k)] = k == 0 ? std::complex<double>(1, 0)
                                       : std::complex<double>(std::cos(angle), std::sin(angle));
    }
    Response out;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int u = x - N / 2, v = y - N / 2;  // shifted: frequency 0 at (32, 32)
            std::complex<double> h = 0;
            for (int row = 0; row < kernel.height; ++row)
                for (int column = 0; column < kernel.width; ++column) {
                    const int weight = kernel.at(column, row);
                    if (weight == 0) continue;
                    const int dx = column - kernel.anchor_x, dy = row - kernel.anchor_y;
                    const int k = ((u * dx + v * dy) % N + N) % N;
                    h += double(weight) * turns[std::size_t(k)];
                }
            const double m = std::abs(h) / divisor;
            out.magnitude[std::size_t(y * N + x)] = m;
            out.largest = std::max(out.largest, m);
        }
    for (std::size_t i = 0; i < out.bytes.size(); ++i)
        out.bytes[i] =
            out.largest > 0 ? std::uint8_t(std::lround(255 * out.magnitude[i] / out.largest)) : 0;
    return out;
}

}  // namespace kernels
