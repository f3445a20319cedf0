#pragma once
// What the workers and the movies share behind frames.h: their tallies
// (frames::counts()), the room in the budget of frames kept whole, and
// the workers still running.

#include <QtGlobal>

namespace frames {
namespace counting {

void addDecoded();
void addScaled(int frames);
void addShown();
void addSpent(qint64 ns);
void addPooled(qint64 ns);
void addPaused(qint64 ns);
void addKept(qint64 bytes);

// Room for `bytes` more of frames kept whole, taken if there is; false
// when keptFramesBudget has not that much left.
bool reserve(qint64 bytes);
void giveBack(qint64 bytes);

// A worker begun, and one ended.
void workerBegun();
void workerEnded();
// A worker goes into a wait (for its share, for work, for the pool), and
// comes back from it to work: once the program's wait at its end has
// passed, it never comes back, and touches nothing more.
void waiting();
void backToWork();

} // namespace counting
} // namespace frames
