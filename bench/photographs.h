#pragma once

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

// The photographs the benchmarks measure on: scikit-image's sample photographs as Debian's
// python3-skimage installs them (bench/setup.sh installs it), enlarged smoothly to the sizes a
// camera gives, so that they keep a photograph's smooth regions, edges and texture.
namespace photographs {

#ifndef EDGELAB_SKIMAGE_DATA
#define EDGELAB_SKIMAGE_DATA "/usr/lib/python3/dist-packages/skimage/data"
#endif

// Where the photograph comes from, for the figures' heading.
inline const char* provenance() {
    return "coffee.png of scikit-image (python3-skimage): a cup of coffee, 600 x 400, "
           "photographed by Rachel Michetti, CC0";
}

// The photograph at `width` × `height`, in colour (RGB32) or grey (Grayscale8); the benchmark
// ends, saying why, where the package is missing.
inline QImage coffee(int width, int height, bool grey) {
    const QImage original(QStringLiteral(EDGELAB_SKIMAGE_DATA "/coffee.png"));
    if (original.isNull()) {
        std::fprintf(stderr, "no %s/coffee.png: run bench/setup.sh (it installs python3-skimage)\n",
                     EDGELAB_SKIMAGE_DATA);
        std::exit(1);
    }
    const QImage large =
        original.convertToFormat(QImage::Format_RGB32)
            .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return grey ? large.convertToFormat(QImage::Format_Grayscale8) : large;
}

}  // namespace photographs
