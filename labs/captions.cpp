#include "captions.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

#include "bidi.h"

namespace captions {

namespace {

// A caption's English text, translated in the context of the window that shows it; the names
// of the gradient's panes are the same in every language.
struct Caption {
    Role role;
    const char* context;  // none for a caption that is never translated
    const char* text;
};

constexpr Caption LabCaptions[] = {
    {Role::Source, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Source")},
    {Role::Result, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Result")},
    {Role::Gx, nullptr, "Gx"},
    {Role::Gy, nullptr, "Gy"},
    {Role::G, nullptr, "G"},
    {Role::Threshold, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Threshold")},
    {Role::Direction, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Direction")},
    {Role::ZeroCrossings, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Zero crossings")},
    {Role::Response, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Frequency response")},
    {Role::ResponseGx, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Response of Gx")},
    {Role::ResponseGy, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Response of Gy")},
};

// The stages' captions; %1 and %2 are filled from the setup or the magnitudes' scale.
constexpr Caption CannyCaptions[] = {
    {Role::Source, "EdgePipeline", QT_TRANSLATE_NOOP("EdgePipeline", "Source")},
    {Role::Smoothed, "EdgePipeline", QT_TRANSLATE_NOOP("EdgePipeline", "Smoothed (σ %1)")},
    {Role::Magnitude, "EdgePipeline", QT_TRANSLATE_NOOP("EdgePipeline", "Magnitude (%1)")},
    {Role::Direction, "EdgePipeline", QT_TRANSLATE_NOOP("EdgePipeline", "Direction")},
    {Role::Thinned, "EdgePipeline", QT_TRANSLATE_NOOP("EdgePipeline", "Thinned (%1)")},
    {Role::Thresholds, "EdgePipeline", QT_TRANSLATE_NOOP("EdgePipeline", "Thresholds (%1, %2)")},
    {Role::Edges, "EdgePipeline", QT_TRANSLATE_NOOP("EdgePipeline", "Edges")},
};

template <std::size_t N>
QString find(const Caption (&table)[N], Role role) {
    for (const Caption& caption : table)
        if (caption.role == role)
            return caption.context ? QCoreApplication::translate(caption.context, caption.text)
                                   : QString::fromUtf8(caption.text);
    return {};
}

}  // namespace

QString of_lab(Role role) {
    return find(LabCaptions, role);
}

QString of_canny(Role role, const kernels::CannySetup& setup, double largest) {
    const QString caption = find(CannyCaptions, role);
    // Numbers in the language's own digits, as the rest of what edgelab adds; "255 = 453" reads
    // left to right in Persian too.
    const QLocale locale;
    switch (role) {
        case Role::Smoothed:
            return caption.arg(locale.toString(setup.sigma_tenths / 10.0, 'f', 1));
        case Role::Magnitude:
        case Role::Thinned:
            return caption.arg(left_to_right(locale.toString(255) + QStringLiteral(" = ") +
                                             locale.toString(int(std::lround(largest)))));
        case Role::Thresholds:
            return caption.arg(locale.toString(setup.low), locale.toString(setup.high));
        default:
            return caption;
    }
}

}  // namespace captions
