#pragma once

#include <QStringList>

// The projector's zoom: every control, caption, text and picture pixel of every window N times
// its size (N = 1, 2 or 3), each picture pixel an N × N block of exactly its colour. It is the
// platform's own integer scale, so that nothing is smoothed and the windows' coordinates stay
// picture pixels; such a scale is fixed when the program starts, so a new zoom starts the
// program again where the learner was.
namespace zoom {

inline constexpr int Smallest = 1, Largest = 3;

// The zoom chosen from the windows last time, or 1.
int remembered();
void remember(int zoom);

// Before the application object exists: the zoom of this start, from --zoom or else the one
// remembered, set as the platform's scale. 1 changes nothing at all.
void prepare(const QStringList& arguments);

// The zoom this run started with.
int current();

}  // namespace zoom
