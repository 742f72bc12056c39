#pragma once

#include <QString>
#include <cstdint>

class PaneWindow;

namespace practice {

struct Panes;

inline constexpr int FewestExercises = 1, MostExercises = 24, DefaultExercises = 6;

// Writes a worksheet of `count` exercises on `window`'s finished panes, chosen as the quiz
// chooses them with `seed`, to an A4 PDF at `path`: three boxes a page (two for R over a window
// past 3 × 3), each with the pane and pixel, the magnified cells with their values, the kernel and
// an empty answer line; then the answers with every step. Its text is real text, in the language in
// use. False, with the reason in `error`, where the file cannot be written or there is nothing to
// ask. The rules the pixels are worked by stand on the first page and in each answer. Where the
// picture gives few different answers, or fewer pixels worth asking about than `count`, `remark`
// says so (the sheet is still written).
bool write_worksheet(PaneWindow& window, int count, std::uint32_t seed, const QString& path,
                     QString* error, QString* remark = nullptr);

// What became of a sheet: written; refused, as the panes have no pixel worth asking about (why,
// in words the learner can act on, in `error`); or not written, as the file cannot be.
enum class Outcome { Written, NothingToAsk, NotWritten };
// The same sheet on any panes, a window's or those computed in bulk with no window: only the
// pixels asked about and the cells around them are read.
Outcome write_worksheet(const Panes& panes, int count, std::uint32_t seed, const QString& path,
                        QString* error, QString* remark = nullptr);

}  // namespace practice
