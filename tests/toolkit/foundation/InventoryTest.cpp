/*
 * Keeps a count per item type and checks how rewards, direct sets and costs change it, including
 * the bounds at zero and at the largest 64-bit value. A type is a category plus a text id and
 * serves as the key; one without an entry reads as 0. Bad amounts are reported through the log,
 * which is captured in short scopes so that each message count covers a few known calls. The last
 * test turns to a dictionary that remembers insertion order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "toolkit/foundation/Inventory.h"
#include "toolkit/foundation/TUTypeStrId.h"

namespace {

enum class Category : int32_t { Coins = 0, Skin = 1 };
ENGINE_ENUM_VALUES(Category, Coins, Skin);
using Type = Tessel::Inventory::TUTypeStrId<Category>;
using Unit = Tessel::Inventory::TransactionUnit<Type>;
using Tessel::Inventory::Inventory;
using Tessel::Inventory::TransactionUnitList;

const Type kCoins{Category::Coins, ""};

TEST(InventoryTest, CountsAddUpAndAreOverwrittenButANegativeRewardIsRefused) {
    Inventory<Type> inv;
    EXPECT_EQ(inv.GetCount(kCoins), 0);
    EXPECT_EQ(inv.Count(), 0u);  // reading creates nothing
    // A reward of 0 still creates the entry, unlike reading.
    inv.AddReward(kCoins, 0);
    EXPECT_EQ(inv.Count(), 1u);
    inv.AddReward(Unit(kCoins, 5));
    inv.AddReward(kCoins, 7);
    EXPECT_EQ(inv.GetCount(kCoins), 12);
    inv.SetCount(kCoins, 3);
    EXPECT_EQ(inv.GetCount(kCoins), 3);
    {
        engine::LogCapture log;
        // A negative reward is refused whole and leaves 3 in place, whereas the negative SetCount
        // below stores 0.
        inv.AddReward(kCoins, -10);
        EXPECT_EQ(inv.GetCount(kCoins), 3);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "is negative"), 1);
    }
    {
        engine::LogCapture log;
        inv.SetCount(kCoins, -7);  // a count is never negative
        EXPECT_EQ(inv.GetCount(kCoins), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Inventory.SetCount: the count -7 is negative"), 1);
    }
    // Coins appear twice in the list and both amounts count: 0 + 7 + 2 = 9.
    TransactionUnitList<Unit> rewards{{Unit(kCoins, 7), Unit({Category::Skin, "red"}, 1), Unit(kCoins, 2)}};
    inv.AddRewards(rewards);
    EXPECT_EQ(inv.GetCount(kCoins), 9);
    EXPECT_EQ(inv.GetCount({Category::Skin, "red"}), 1);
}

TEST(InventoryTest, ARewardPastTheLargestCountStopsThereWithAnError) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        // Signed overflow is undefined in C++, so the limit has to be tested before the sum is
        // formed. Reaching the largest count exactly, as kMax - 1 plus 1 does, is a normal reward;
        // a sum beyond it is cut to kMax and logged.
        int64_t owned, reward, after;
        bool logged;
    };
    const Case cases[] = {
        {kMax - 1, 1, kMax, false},
        {kMax, 1, kMax, true},
        {kMax - 5, kMax, kMax, true},
        {1, kMax, kMax, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + " + " + std::to_string(c.reward));
        Inventory<Type> inv;
        inv.SetCount(kCoins, c.owned);
        // Opened after SetCount, so it holds only what AddReward logs.
        engine::LogCapture log;
        inv.AddReward(kCoins, c.reward);
        EXPECT_EQ(inv.GetCount(kCoins), c.after);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "passes the largest count"), c.logged ? 1 : 0);
    }
}

TEST(InventoryTest, CostsArePaidOnlyWhenOwned) {
    struct Case {
        const char* name;
        bool present;
        int64_t owned;
        int64_t cost;
        bool has;
        int64_t after;  // count after PayCost
        // An entry paid down to 0 stays, so paying 10 of 10 leaves one entry, while checking or
        // paying for an absent type creates none.
        size_t entries;
    };
    const Case cases[] = {
        {"zero cost of an absent type", false, 0, 0, true, 0, 0},
        {"one unit of an absent type", false, 0, 1, false, 0, 0},
        {"exactly what is owned", true, 10, 10, true, 0, 1},
        {"more than owned", true, 10, 11, false, 10, 1},
        {"less than owned", true, 10, 4, true, 6, 1},
        {"a negative cost is refused", true, 10, -5, false, 10, 1},
        {"a negative cost of an absent type is refused", false, 0, -5, false, 0, 0},
        {"zero cost with entry", true, 10, 0, true, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Inventory<Type> inv;
        if (c.present) inv.SetCount(kCoins, c.owned);
        EXPECT_EQ(inv.HasCost(Unit(kCoins, c.cost)), c.has);
        // HasCost and PayCost have to agree in each row, and a refused payment changes nothing.
        // Together the two calls log a negative cost twice.
        EXPECT_EQ(inv.PayCost(Unit(kCoins, c.cost)), c.has);
        EXPECT_EQ(inv.GetCount(kCoins), c.after);
        EXPECT_EQ(inv.Count(), c.entries);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "is negative; refused"), c.cost < 0 ? 2 : 0);
    }
}

TEST(InventoryTest, TypesDifferByCategoryAndCaseSensitiveId) {
    Inventory<Type> inv;
    inv.SetCount({Category::Skin, "Red"}, 1);
    inv.SetCount({Category::Skin, "red"}, 2);
    inv.SetCount({Category::Coins, "red"}, 3);
    EXPECT_EQ(inv.Count(), 3u);
    EXPECT_EQ(inv.GetCount({Category::Skin, "Red"}), 1);
    EXPECT_EQ(inv.GetCount({Category::Skin, "red"}), 2);
    EXPECT_EQ(Type(Category::Skin, "a"), Type(Category::Skin, "a"));
    EXPECT_NE(Type(Category::Skin, "a"), Type(Category::Coins, "a"));
    // Equal types must also hash alike, or the set could keep the duplicate and have 3 members.
    std::unordered_set<Type> set{Type(Category::Skin, "a"), Type(Category::Skin, "a"),
                                 Type(Category::Skin, "b")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SerializableDictionaryTest, KeepsInsertionOrderThroughRemoval) {
    Tessel::SerializableDictionary<std::string, int> d;
    d["c"] = 1;
    EXPECT_TRUE(d.Add("a", 2));
    d["b"] = 3;
    // The old value 2 stays, where assigning through d["a"] would have replaced it.
    EXPECT_FALSE(d.Add("a", 9));  // refused, logged
    EXPECT_TRUE(d.Remove("c"));
    // Removed and then added again, c goes to the end instead of back to its first place.
    d["c"] = 4;
    std::vector<std::string> order;
    for (const auto& [k, v] : d) order.push_back(k + "=" + std::to_string(v));
    EXPECT_EQ(order, (std::vector<std::string>{"a=2", "b=3", "c=4"}));
    int v = 0;
    EXPECT_TRUE(d.TryGetValue("b", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(d.Remove("zz"));
}

}  // namespace
