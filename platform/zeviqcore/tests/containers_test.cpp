// Tests of the containers: operations, exceptions, locking and concurrent use.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "zeviq/ZKArray.h"
#include "zeviq/ZKHashMap.h"
#include "zeviq/ZKList.h"
#include "zeviq/ZKStringArray.h"
#include "zeviq/ZKStringAssocArray.h"
#include "zeviq/ZKTokenizer.h"
#include "zeviq/ZKValueAssocArray.h"
#include "zeviq/ZKVector.h"

using namespace zeviq;

namespace {

// Runs `call`, expecting it to throw E; checks the exception names itself, a header of
// the core library as its place and the status that was current when it was thrown.
template <typename E, typename F>
void expectMisuse(F call, const char *typeName)
{
    // A status set just before the call and found again in the exception shows that throwing keeps
    // the current status instead of replacing it.
    zk_status_setLastError(ZK_STATUS_NOT_OPEN);
    try {
        call();
        ADD_FAILURE() << "no exception, expected " << typeName;
    } catch (const E &e) {
        EXPECT_STREQ(e.typeName(), typeName);
        EXPECT_NE(std::strstr(e.file(), "zeviq/ZK"), nullptr) << e.file();
        EXPECT_GT(e.line(), 0);
        EXPECT_EQ(e.status(), ZK_STATUS_NOT_OPEN);
        EXPECT_NE(std::strstr(e.what(), typeName), nullptr) << e.what();
    }
}

} // namespace

TEST(Containers, MisuseThrowsTheNamedException)
{
    ZKArray<int> array{1, 2, 3};
    ZKArray<int> emptyArray;
    ZKList<int> list{1, 2};
    ZKList<int> emptyList;
    ZKVector<ZKString> vector;
    ZKHashMap<ZKString, int> map;
    ZKStringAssocArray assoc;

    expectMisuse<ZKIndexOutOfBoundsException>([&] { array.get(3); }, "ZKIndexOutOfBoundsException");
    expectMisuse<ZKIndexOutOfBoundsException>([&] { array[-1]; }, "ZKIndexOutOfBoundsException");
    expectMisuse<ZKIndexOutOfBoundsException>([&] { array.set(5, 1); },
                                              "ZKIndexOutOfBoundsException");
    // Inserting at the size is allowed, as it appends, so for three members 4 is the first
    // position refused. For get and remove it is already 3.
    expectMisuse<ZKIndexOutOfBoundsException>([&] { array.insert(4, 1); },
                                              "ZKIndexOutOfBoundsException");
    expectMisuse<ZKIndexOutOfBoundsException>([&] { array.remove(3); },
                                              "ZKIndexOutOfBoundsException");
    expectMisuse<ZKIndexOutOfBoundsException>([&] { vector.get(0); },
                                              "ZKIndexOutOfBoundsException");
    expectMisuse<ZKIndexOutOfBoundsException>([&] { list.get(2); }, "ZKIndexOutOfBoundsException");
    expectMisuse<ZKIndexOutOfBoundsException>([&] { list.remove(-1); },
                                              "ZKIndexOutOfBoundsException");
    expectMisuse<ZKIndexOutOfBoundsException>([&] { assoc.getName(0); },
                                              "ZKIndexOutOfBoundsException");
    expectMisuse<ZKNoSuchElementException>([&] { emptyArray.first(); }, "ZKNoSuchElementException");
    expectMisuse<ZKNoSuchElementException>([&] { emptyList.removeFirst(); },
                                           "ZKNoSuchElementException");
    expectMisuse<ZKNoSuchElementException>([&] { emptyList.last(); }, "ZKNoSuchElementException");
    expectMisuse<ZKNoSuchElementException>([&] { map.get(ZKString("absent")); },
                                           "ZKNoSuchElementException");
    expectMisuse<ZKNoSuchElementException>(
        [&] {
            // The loop never asks hasNext(), so the exception is its only way out: three calls
            // give 1, 2 and 3, and the fourth throws.
            auto it = array.iterator();
            while (true)
                it.next();
        },
        "ZKNoSuchElementException");
    // Nothing was changed by the refused calls.
    EXPECT_EQ(array.toVector(), (std::vector<int>{1, 2, 3}));
    // The list is compared whole, so a refused remove(-1) that had dropped a member would show
    // here.
    EXPECT_EQ(list.toVector(), (std::vector<int>{1, 2}));
}

namespace {
// An element whose copy fails as an exhausted heap would, once `failing` is set.
struct Hungry {
    // One flag serves all elements, so a test that sets it must clear it again before elements are
    // copied elsewhere.
    static inline bool failing = false;
    Hungry() = default;
    Hungry(const Hungry &)
    {
        if (failing)
            throw std::bad_alloc();
    }
    // Assignment keeps working while the flag is set; only copy construction fails.
    Hungry &operator=(const Hungry &) = default;
};
} // namespace

TEST(Containers, ExhaustedMemoryThrowsZKMemoryException)
{
    ZKArray<Hungry> array;
    ZKList<Hungry> list;
    Hungry h;
    // This add runs while copies still succeed, so the array holds one element that the copy
    // constructor further down must copy.
    array.add(h);
    Hungry::failing = true;
    // Starting from success, the out-of-memory status seen in the handler must have been set on
    // the way from bad_alloc to ZKMemoryException.
    zk_status_setLastError(ZK_STATUS_SUCCESS);
    try {
        array.add(h);
        ADD_FAILURE() << "no exception";
    } catch (const ZKMemoryException &e) {
        EXPECT_EQ(e.status(), ZK_STATUS_OUT_OF_MEMORY);
        EXPECT_STREQ(e.typeName(), "ZKMemoryException");
    }
    EXPECT_THROW(list.add(h), ZKMemoryException);
    EXPECT_THROW(ZKArray<Hungry> copy(array), ZKMemoryException);
    Hungry::failing = false;
    // The failed adds leave the sizes as they were: one element from before the flag was set, and
    // none in the list.
    EXPECT_EQ(array.size(), 1);
    EXPECT_EQ(list.size(), 0);
}

TEST(Containers, ArrayAndListOperations)
{
    ZKArray<ZKString> a;
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.add("b"), 0);
    a.insert(0, "a");
    // Position 2 equals the size at this point, so the insert appends and gives a, b, c.
    a.insert(2, "c");
    EXPECT_EQ(a.size(), 3);
    EXPECT_EQ(a.get(1), "b");
    EXPECT_EQ(a.indexOf("c"), 2);
    EXPECT_EQ(a.indexOf("z"), -1);
    EXPECT_EQ(a.remove(0), "a");
    EXPECT_EQ(a.first(), "b");
    EXPECT_EQ(a.last(), "c");
    // The index operator gives access to the member itself, so the assignment changes the array.
    // The copy made next has its own members and still holds "x" after the clear.
    a[0] = "x";
    ZKArray<ZKString> copy(a);
    a.clear();
    EXPECT_EQ(copy.get(0), "x");
    EXPECT_EQ(a.size(), 0);

    ZKList<int> l;
    l.add(2);
    l.addFirst(1);
    l.add(3);
    l.insert(3, 4);
    EXPECT_EQ(l.toVector(), (std::vector<int>{1, 2, 3, 4}));
    // The argument is a value, not a position: 2 goes from {1, 2, 3, 4} and leaves {1, 3, 4}.
    // Taking the last and then the first leaves only 3.
    EXPECT_TRUE(l.removeValue(2));
    EXPECT_FALSE(l.removeValue(9));
    EXPECT_EQ(l.removeLast(), 4);
    EXPECT_EQ(l.removeFirst(), 1);
    EXPECT_EQ(l.get(0), 3);
    auto it = l.iterator();
    l.clear(); // the iterator walks what the list held when it was made
    ASSERT_TRUE(it.hasNext());
    EXPECT_EQ(it.next(), 3);
    EXPECT_FALSE(it.hasNext());
}

TEST(Containers, HashMapWalksBucketByBucketThenByKey)
{
    ZKHashMap<ZKString, int> map(23, 0.75f, false);
    // Thirty names in 23 buckets force at least two into one bucket, so the order inside a bucket
    // is tested as well as the order of the buckets.
    const char *names[] = {
        "zeta",    "alpha",   "name", "id",  "address", "phone", "email", "b",   "a",   "notes",
        "created", "updated", "x1",   "x2",  "x3",      "x4",    "x5",    "x6",  "x7",  "x8",
        "x9",      "x10",     "x11",  "x12", "x13",     "x14",   "x15",   "x16", "x17", "x18"};
    int n = 0;
    for (const char *name : names)
        EXPECT_FALSE(map.put(name, n++));
    EXPECT_EQ(map.bucketCount(), 23); // growth off: stays at 23 with 30 members
    int previous = -1;
    // Putting a name already held returns true and hands back the old value. "name" is the third
    // name, so it was numbered 2. The size stays at 30.
    EXPECT_TRUE(map.put("name", 100, &previous));
    EXPECT_EQ(previous, 2);
    EXPECT_EQ(map.size(), 30);

    std::vector<std::pair<unsigned, ZKString>> expected;
    for (const char *name : names)
        expected.emplace_back(ZKString(name).hash() % 23, ZKString(name));
    // Pairs compare by their first part and then by their second, so sorting gives bucket number
    // first and key order within a bucket, the order the walk must follow.
    std::sort(expected.begin(), expected.end());
    std::vector<std::pair<unsigned, ZKString>> walked;
    auto keys = map.keys();
    while (keys.hasNext()) {
        ZKString k = keys.next();
        walked.emplace_back(k.hash() % 23, k);
    }
    EXPECT_EQ(walked, expected);

    EXPECT_EQ(map.get("name"), 100);
    EXPECT_EQ(map.get("absent", -5), -5);
    int value = 0;
    EXPECT_FALSE(map.get("absent", value));
    EXPECT_TRUE(map.remove("zeta", &value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(map.containsKey("zeta"));

    // Growth is left at its default here, so 100 keys must raise the bucket count above 2, and
    // each key must still be found after the moves.
    ZKHashMap<int, int> growing(2);
    for (int i = 0; i < 100; ++i)
        growing.put(i, i * i);
    EXPECT_GT(growing.bucketCount(), 2);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(growing.get(i), i * i);
}

TEST(Containers, AssocArrayKeepsOrderAndPositionsThroughManyRemovals)
{
    // Against a plain list of pairs, through removals from the front, the back and the
    // middle, names set again, copies, and positions read between removals.
    using Model = std::vector<std::pair<ZKString, int>>;
    ZKAssocArray<int> array;
    Model model;
    // Compares the array with the model in three ways: the whole walk in order, then at every
    // seventh position the name and value by position, and the value by name.
    const auto check = [](const ZKAssocArray<int> &a, const Model &m) {
        // A failed ASSERT returns from this lambda only. It keeps the reads by position below from
        // running past a shorter array, while the test itself goes on.
        ASSERT_EQ(a.size(), static_cast<int>(m.size()));
        std::vector<std::pair<ZKString, int>> walked;
        a.forEach([&](const ZKString &name, int value) { walked.emplace_back(name, value); });
        EXPECT_EQ(walked, m);
        for (size_t i = 0; i < m.size(); i += 7) {
            EXPECT_EQ(a.getName(static_cast<int>(i)), m[i].first);
            EXPECT_EQ(a.getValue(static_cast<int>(i)), m[i].second);
            EXPECT_EQ(a.get(m[i].first, -1), m[i].second);
        }
    };
    const auto remove = [&](const ZKString name) { // a copy: the model entry goes
        auto it = std::find_if(model.begin(), model.end(),
                               [&](const auto &entry) { return entry.first == name; });
        // The result must tell whether the name was held, so removing an absent name gives false
        // and leaves both sides unchanged.
        EXPECT_EQ(array.remove(name), it != model.end()) << name.toUtf8();
        if (it != model.end())
            model.erase(it);
        EXPECT_FALSE(array.contains(name));
    };
    for (int i = 0; i < 500; ++i) {
        array.set(ZKString::valueOf(i), i);
        model.emplace_back(ZKString::valueOf(i), i);
    }
    // The fixed seed makes each run remove the same names in the same order, so a failure can be
    // repeated. The unsigned arithmetic wraps around by definition.
    unsigned seed = 12345;
    for (int round = 0; round < 400; ++round) {
        seed = seed * 1103515245u + 12345u;
        // Gives 0 to 599 while the array starts with the names 0 to 499, so some picks miss from
        // the start and more do as names go.
        const int pick = static_cast<int>((seed >> 8) % 600); // some names are not held
        if (round % 3 == 0)
            remove(ZKString::valueOf(pick));
        else if (round % 3 == 1 && !model.empty())
            remove(model[round % 2 == 0 ? 0 : model.size() - 1].first);
        else {
            // Removing the name first means the set below adds a new member at the end, never
            // replacing a value in place. The model can therefore simply append.
            remove(ZKString::valueOf(pick));
            array.set(ZKString::valueOf(pick), -pick); // back in, at the end
            model.emplace_back(ZKString::valueOf(pick), -pick);
        }
        // Reads by position happen only here, at rounds 0, 50 and so on, so many removals pile up
        // between them. The copy is checked too, as it is taken from an array in that state.
        if (round % 50 == 0) {
            check(array, model);
            check(ZKAssocArray<int>(array), model);
        }
    }
    check(array, model);
    ZKAssocArray<int> assigned;
    assigned = array;
    check(assigned, model);
    // Empties the array from the middle. Each turn drops one model entry, and with one left the
    // index is 0, so the loop ends without reading outside the model.
    while (!model.empty())
        remove(model[model.size() / 2].first);
    check(array, model);
    EXPECT_THROW(array.getName(0), ZKIndexOutOfBoundsException);
}

TEST(Containers, LockIsReentrantAndTimesOut)
{
    ZKArray<int> a;
    zk_status_setLastError(ZK_STATUS_SUCCESS);
    ASSERT_TRUE(a.lock());
    ASSERT_TRUE(a.writeLock(-1)); // the holder may take it again
    a.add(1);                     // and the array's own operations lock it once more
    // Starts as true, so the false expected after the join can only have been written by the
    // refused lock in the other thread.
    std::atomic<bool> gotIt{true};
    // The attempt needs a thread of its own, because the holder would simply be let in again.
    std::thread other([&] {
        gotIt = a.lock(20);
        if (gotIt)
            a.unlock();
    });
    other.join();
    EXPECT_FALSE(gotIt);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_SUCCESS); // this thread's status is its own
    // Two unlocks answer lock() and writeLock(); add() has already released the lock it took
    // itself. With one missing, the array would stay held by this thread.
    a.unlock();
    a.unlock();
    std::thread after([&] {
        gotIt = a.lock(-1);
        if (gotIt)
            a.unlock();
    });
    after.join();
    EXPECT_TRUE(gotIt);
}

TEST(Containers, ConcurrentUseIsRaceFree)
{
    ZKArray<int> array;
    ZKList<int> list;
    // Begins with 4 buckets for 2000 keys, so the table has to grow while other threads put and
    // get.
    ZKHashMap<int, int> map(4);
    ZKValueAssocArray values;
    constexpr int threads = 4, perThread = 500;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value because the loop changes t while the workers run.
        // The containers are captured by reference and outlive the workers, which are joined
        // below.
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // Gives each thread its own range: thread 2 at step 7 has key 1007. Together they
                // cover 0 to 1999 once each, which the counts at the end rely on.
                const int key = t * perThread + i;
                array.add(key);
                list.add(key);
                map.put(key, key);
                // Unlike the other containers, this one gets only 50 names, so the threads keep
                // replacing and removing each other's entries.
                values.set(ZKString::valueOf(key % 50), ZKValue(key));
                (void)array.size();
                (void)map.get(key / 2, -1);
                // The iterator walks what the list held when it was made, so hasNext() and next()
                // need no lock around them while others add.
                auto it = list.iterator();
                if (i % 100 == 0) {
                    while (it.hasNext())
                        it.next();
                }
                // A compound step under the array's own lock.
                array.lock();
                // Cannot meet an empty array: this thread has already added a member, and nothing
                // in the test removes from the array.
                const int last = array.last();
                array.unlock();
                (void)last;
                // Removals leave gaps that a reader by position closes.
                if (i % 10 == 0) {
                    values.remove(ZKString::valueOf((key + 7) % 50));
                    // The size and the read by position must share one lock. Otherwise another
                    // thread could remove a member in between: with 10 members seen and 9 left,
                    // position 9 would throw.
                    values.lock();
                    if (values.size() > 0)
                        (void)values.getName(values.size() - 1);
                    values.unlock();
                }
            }
        });
    }
    for (auto &w : workers)
        w.join();
    EXPECT_EQ(array.size(), threads * perThread);
    EXPECT_EQ(list.size(), threads * perThread);
    EXPECT_EQ(map.size(), threads * perThread);
    // Which names survived depends on timing. Setting all 50 again gives a known content, and no
    // other names were ever used, so the size must be exactly 50.
    for (int k = 0; k < 50; ++k)
        values.set(ZKString::valueOf(k), ZKValue(k));
    ASSERT_EQ(values.size(), 50);
    // The order of the names still depends on timing, so each value is compared with its own name,
    // not with its position.
    for (int p = 0; p < 50; ++p)
        EXPECT_EQ(values.getValue(p), ZKValue(values.getName(p).toInt32())) << p;
    // The order of the adds varies between runs. Once sorted, member i must equal i, so a lost,
    // doubled or damaged key shows.
    std::vector<int> all = array.toVector();
    std::sort(all.begin(), all.end());
    for (int i = 0; i < threads * perThread; ++i)
        ASSERT_EQ(all[static_cast<size_t>(i)], i);
}

TEST(Strings, TokenizerFlags)
{
    // The delimiters are a set of single characters, not one string. Without skipEmpty a closing
    // delimiter leaves an empty last token, so "a,,b," gives four, yet an empty text gives none.
    // With returnDelims the delimiter found is a token itself.
    struct Case {
        const char *text, *delims;
        bool skipEmpty, returnDelims;
        int flags;
        std::vector<ZKString> tokens;
    } cases[] = {
        {"a,,b,", ",", false, false, 0, {"a", "", "b", ""}},
        {"a,,b,", ",", true, false, 0, {"a", "b"}},
        {"", ",", false, false, 0, {}},
        {"12/03.2014", "/.-,", true, false, 0, {"12", "03", "2014"}},
        {"a;b", ",;", true, true, 0, {"a", ";", "b"}},
        {" x ,\ty ", ",", true, false, ZKTokenizer::StripBlanks, {"x", "y"}},
        {"one two\tthree", " \t", true, false, 0, {"one", "two", "three"}},
    };
    for (const Case &c : cases) {
        ZKTokenizer t(c.text, c.delims, c.skipEmpty, c.returnDelims, c.flags);
        // Counting comes before the walk and must not use up tokens, or the comparison below would
        // find some missing.
        EXPECT_EQ(t.countTokens(), static_cast<int>(c.tokens.size())) << c.text;
        std::vector<ZKString> got;
        while (t.hasMoreTokens())
            got.push_back(t.nextToken());
        EXPECT_EQ(got, c.tokens) << c.text;
        EXPECT_THROW(t.nextToken(), ZKNoSuchElementException);
    }
}

TEST(Strings, StringArrayFromStringWithQuotesAndEscapes)
{
    // A delimiter inside quotes or after the escape character belongs to the piece, and the quotes
    // and escapes themselves are dropped: the text "a,b",c gives two pieces, a,b and c.
    struct Case {
        const char *text;
        int flags;
        std::vector<ZKString> pieces;
    } cases[] = {
        {"10.0.0.1,10.0.0.2", 0, {"10.0.0.1", "10.0.0.2"}},
        {"\"a,b\",c", 0, {"a,b", "c"}},
        {"a\\,b,c\\\"", 0, {"a,b", "c\""}},
        {"a,,b", 0, {"a", "", "b"}},
        {"a,,b", ZKStringArray::SkipEmpty, {"a", "b"}},
        {" a , b ", ZKStringArray::StripBlanks, {"a", "b"}},
        {"", 0, {}},
    };
    for (const Case &c : cases) {
        ZKStringArray a;
        // A member left from before must be gone afterwards, since converting replaces the content
        // instead of adding to it.
        a.add("stale");
        EXPECT_EQ(a.convertFromString(c.text, ",", "\"\"", u'\\', c.flags),
                  static_cast<int>(c.pieces.size()));
        EXPECT_EQ(a.toVector(), c.pieces) << c.text;
    }
    ZKStringArray a{"x", "Y"};
    EXPECT_EQ(a.join(", "), "x, Y");
    EXPECT_EQ(a.indexOf("y"), -1);
    EXPECT_EQ(a.indexOf("y", ZKString::IgnoreCase), 1);
}
