/*
 * Stamps each immutable object record with a process-wide revision number and derives edited
 * copies that get fresh revisions.
 */
#include "board/model/BoardObject.h"

#include <atomic>

namespace brivo::board {

quint64 nextObjectRevision()
{
    // Atomic, so concurrent callers never receive the same number; the pre-increment makes 1 the
    // first revision handed out.
    static std::atomic<quint64> counter{0};
    return ++counter;
}

BoardObject::BoardObject(JsonObject data) : m_d(std::make_shared<const Data>(Data{std::move(data), nextObjectRevision()}))
{
}

BoardObject BoardObject::with(const QString& key, JsonValue v) const
{
    // Copies the JSON and sets one key, leaving the original record untouched.
    JsonObject copy = data();
    copy.set(key, std::move(v));
    return BoardObject(std::move(copy));
}

} // namespace brivo::board
