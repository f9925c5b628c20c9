// The threads that draw bands and tiles of one picture in parallel. They are a pool of their
// own: a picture drawn from a job of Qt's global pool (a cover, an export) that waited on
// bands queued in that same pool would wait forever once every pool thread does the same.
#pragma once

#include <functional>
#include <vector>

class QThreadPool;

namespace brivo::board {

QThreadPool& renderPool();

// Runs job(i) for every index, on the render pool when called from outside it and in turn
// when called from one of its own threads (a band never waits on bands behind it).
void runRenderJobs(const std::vector<int>& indices, const std::function<void(int)>& job);

} // namespace brivo::board
