#pragma once
// The workers' tallies behind frames::counts(), kept by the workers.

#include <QtGlobal>

namespace frames {
namespace counting {

void addDecoded();
void addScaled();
void addPaused(qint64 ns);
void addKept(qint64 bytes);

} // namespace counting
} // namespace frames
