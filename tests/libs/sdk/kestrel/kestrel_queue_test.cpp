#include "libs/sdk/kestrel/kestrel_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orvane_sdk::kestrel::EventData;
using orvane_sdk::kestrel::KestrelQueue;

namespace {

void PushAt(KestrelQueue<EventData>& queue, std::int64_t ms, std::size_t cap = 0) {
    std::string key = queue.UniqueKey(ms);
    queue.Push(std::move(key), EventData{"e", nullptr, ms}, "{}", cap);
}

}  // namespace

// Keys stay unique across the 64 zeros kept as bits of their millisecond and the longer ones kept
// as text, a removed key is free again, and entries dropped at the cap free theirs.
TEST(KestrelQueue, KeysStayUniqueAcrossBurstsRemovalsAndTheCap) {
    KestrelQueue<EventData> queue;
    for (int i = 0; i < 70; ++i) PushAt(queue, 5);
    std::vector<std::string> keys;
    for (const auto& e : queue.Entries()) keys.push_back(e.key);
    for (std::size_t z = 0; z < keys.size(); ++z) EXPECT_EQ(keys[z], std::string(z, '0') + "5");

    queue.Remove({keys[3], keys[66]});
    EXPECT_EQ(queue.UniqueKey(5), "0005") << "the first free key, as the zeros rule says";
    PushAt(queue, 5);
    // Every key below 64 zeros is taken again: the first free one beyond, by text.
    EXPECT_EQ(queue.UniqueKey(5), std::string(66, '0') + "5");
    PushAt(queue, 5);
    // A burst goes on after the last key it used.
    EXPECT_EQ(queue.UniqueKey(5), std::string(70, '0') + "5");

    // Time 0 and keys longer than any time are keys like the others.
    KestrelQueue<EventData> odd;
    PushAt(odd, 0);
    PushAt(odd, 0);
    EXPECT_EQ(odd.Entries()[1].key, "00");
    odd.Push("99999999999999999999", EventData{"big", nullptr, 1}, "{}", 0);
    odd.Push("99999999999999999998", EventData{"big", nullptr, 1}, "{}", 0);
    odd.Remove({"99999999999999999999"});
    ASSERT_EQ(odd.Size(), 3u);
    EXPECT_EQ(odd.Entries()[2].key, "99999999999999999998");

    KestrelQueue<EventData> capped;
    PushAt(capped, 9, 2);
    PushAt(capped, 9, 2);
    PushAt(capped, 9, 2);  // drops "9"
    EXPECT_EQ(capped.Entries().front().key, "09");
    EXPECT_EQ(capped.UniqueKey(9), "9");
}
