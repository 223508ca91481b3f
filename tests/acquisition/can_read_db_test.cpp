/*
 * Tests CAN_ReadDB's table of received identifier and extended-flag pairs against a std::map
 * model. Iterating the map gives each pair's expected position in the sorted index, and its value
 * gives the slot assigned in arrival order. The fixture defines channels on an ELM327_Info, and
 * MatchesModel checks the counter, every index entry, zeroed unused positions and which shown
 * channels are bound to which position. The cases trace a four-frame session, channel binding
 * rules, random sessions, a full index, repeated inserts, frame writes keeping the previous frame,
 * and Param_ALL_Clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "acquisition/can_read_db.h"

namespace {

using Pair = std::pair<std::int32_t, std::uint8_t>;  // identifier, extended flag

// What the table must hold: the pairs in index order, each with its slot.
using Model = std::map<Pair, std::int32_t>;

class CanReadDbTest : public ::testing::Test {
protected:
    ELM327_Info device{"/opt/brivane"};
    std::unique_ptr<CAN_ReadDB> table = std::make_unique<CAN_ReadDB>();
    Model model;

    void Define(int channel, std::int32_t identifier, std::int32_t extended) {
        device.ch_CanID(channel) = identifier;
        device.ch_CanExtend(channel) = extended;
    }

    // Inserts a pair that is new to the model into both and checks the answer.
    void InsertNew(Pair pair) {
        // Slots follow arrival order, so a new pair's slot is the model's size before emplacing:
        // the third new pair gets slot 2.
        const auto slot = static_cast<std::int32_t>(model.size());
        const auto where = model.emplace(pair, slot).first;
        // The expected answer is the pair's sorted position, which is the count of held pairs
        // ordering before it: inserting (0x100,1) into {(0x100,0),(0x200,0)} expects 1.
        const auto expected = static_cast<std::int32_t>(std::distance(model.begin(), where));
        EXPECT_EQ(table->CAN29_Received_ID_Insert(device, pair.first, pair.second), expected)
            << pair.first << "/" << int(pair.second);
    }

    // Index, slots, empty positions and channel bindings against the model.
    ::testing::AssertionResult MatchesModel() const {
        std::ostringstream diff;
        const CAN_ReadDB& t = *table;
        if (t.CAN29_Received_ID_Counter != static_cast<std::int32_t>(model.size()))
            diff << "counter " << t.CAN29_Received_ID_Counter << " != " << model.size() << "\n";
        // The map iterates in pair order (signed identifier first, then flag), so position p must
        // hold the p-th pair together with its slot.
        std::int16_t p = 0;
        for (const auto& [pair, slot] : model) {
            if (t.CAN29_Received_ID(p) != pair.first || t.CAN29_ExtendFlag(p) != pair.second ||
                t.CAN29_ArrayNo(p) != slot)
                diff << "position " << p << "\n";
            ++p;
        }
        // Positions past the counter must be zero in all three arrays.
        for (; p < CAN_ReadDB::kPositionCount; ++p)
            if (t.CAN29_Received_ID(p) != 0 || t.CAN29_ExtendFlag(p) != 0 || t.CAN29_ArrayNo(p) != 0)
                diff << "unused position " << p << " not empty\n";

        std::int32_t bound = 0;
        for (std::int16_t j = 0; j < CAN_ReadDB::kChannelCount; ++j) {
            std::int32_t cover = 0;
            bool expectBound = false;
            const std::int32_t ext = device.ch_CanExtend(j);
            // A channel can bind only when its index is below t_ViewCh and its flag fits a
            // uint8_t, so a flag of 256 cannot match a frame's 0 by truncation. Cover is then the
            // pair's position, not its slot.
            if (j < device.t_ViewCh && ext >= 0 && ext <= 255) {
                const auto where = model.find({device.ch_CanID(j), static_cast<std::uint8_t>(ext)});
                expectBound = where != model.end();
                if (expectBound) cover = static_cast<std::int32_t>(std::distance(model.begin(), where));
            }
            bound += expectBound;
            if (t.ch_Receive(j) != (expectBound ? 1 : 0) || t.ch_cover(j) != cover)
                diff << "channel " << j << ": receive " << t.ch_Receive(j) << " cover " << t.ch_cover(j)
                     << ", expected " << expectBound << " " << cover << "\n";
        }
        // ch_covert_settled must equal the number of bound channels.
        if (t.ch_covert_settled != bound) diff << "settled " << t.ch_covert_settled << " != " << bound << "\n";
        if (diff.str().empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << diff.str();
    }
};

// Two channels, four frames: entries move up and bound channels follow them.
TEST_F(CanReadDbTest, FilesPairsInSortedPlaceAndBoundChannelsFollow) {
    // Channel 0 waits for standard 0x200, channel 1 for extended 0x100.
    Define(0, 0x200, 0);
    Define(1, 0x100, 1);
    struct Step {
        Pair frame;
        std::int32_t answer;
        std::vector<std::array<std::int32_t, 3>> index;  // identifier, flag, slot
        std::int32_t cover0, receive1, cover1;
    } steps[] = {
        {{0x200, 0}, 0, {{0x200, 0, 0}}, 0, 0, 0},
        {{0x100, 0}, 0, {{0x100, 0, 1}, {0x200, 0, 0}}, 1, 0, 0},
        {{0x100, 1}, 1, {{0x100, 0, 1}, {0x100, 1, 2}, {0x200, 0, 0}}, 2, 1, 1},
        {{0x180, 0}, 2, {{0x100, 0, 1}, {0x100, 1, 2}, {0x180, 0, 3}, {0x200, 0, 0}}, 3, 1, 1},
    };
    // Each pair sorting before 0x200 pushes it up one position, so cover0 goes 0, 1, 2, 3 while
    // its slot stays 0. Channel 1 binds at the third frame, at position 1, and stays there when
    // (0x180,0) lands after it.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.frame.first);
        EXPECT_EQ(table->CAN29_Received_ID_Insert(device, s.frame.first, s.frame.second), s.answer);
        ASSERT_EQ(table->CAN29_Received_ID_Counter, static_cast<std::int32_t>(s.index.size()));
        for (std::int32_t p = 0; p < table->CAN29_Received_ID_Counter; ++p)
            EXPECT_EQ((std::array{table->CAN29_Received_ID(p), std::int32_t{table->CAN29_ExtendFlag(p)},
                                  table->CAN29_ArrayNo(p)}),
                      s.index[p]);
        EXPECT_EQ(table->ch_Receive(0), 1);
        EXPECT_EQ(table->ch_cover(0), s.cover0);
        EXPECT_EQ(table->ch_Receive(1), s.receive1);
        EXPECT_EQ(table->ch_cover(1), s.cover1);
    }
}

TEST_F(CanReadDbTest, BindsShownChannelsOnExactMatchWhateverTheirEnableFlag) {
    device.t_ViewCh = 6;
    Define(0, 0x10, 0);    // disabled (the default) but bound all the same
    Define(1, 0x10, 0);    // a second channel on the same pair
    Define(2, 0x10, 1);    // other flag
    Define(3, 0x10, 256);  // a flag value no frame carries
    Define(6, 0x10, 0);    // not shown
    device.ch_Enable(1) = 1;
    // Channels 0 and 1 both bind to position 0, which makes the settled count 2.
    InsertNew({0x10, 0});
    EXPECT_TRUE(MatchesModel());
    EXPECT_EQ(table->ch_Receive(2) + table->ch_Receive(3) + table->ch_Receive(6), 0);
    EXPECT_EQ(table->ch_covert_settled, 2);
}

// Random arrival orders over a small pool of identifiers (negative ones included,
// as the order is signed) with random channel definitions, checked after every frame.
TEST_F(CanReadDbTest, AgreesWithReferenceModelOverRandomSessions) {
    // A fixed seed makes every run draw the same sessions.
    std::mt19937 random(20240611);
    const std::int32_t pool[] = {std::numeric_limits<std::int32_t>::min(),
                                 -2,
                                 -1,
                                 0,
                                 1,
                                 2,
                                 0x7F,
                                 0x80,
                                 0x100,
                                 0x101,
                                 0x1FF,
                                 0x200,
                                 0x7FF,
                                 0x800,
                                 0x12345,
                                 0x1FFFFFFE,
                                 0x1FFFFFFF};
    const std::int32_t views[] = {4, 6, 8, 15, 21, 30, 50, 61};
    auto pick = [&](auto& values) { return values[random() % std::size(values)]; };

    for (int session = 0; session < 40; ++session) {
        SCOPED_TRACE(session);
        // Each session starts from a cleared table and an empty model.
        table->Param_ALL_Clear();
        model.clear();
        device.t_ViewCh = pick(views);
        for (std::int16_t j = 0; j < CAN_ReadDB::kChannelCount; ++j) {
            // About one channel in five gets flag 2, which no frame here carries (frames use 0 or
            // 1), so those channels must stay unbound.
            Define(j, pick(pool), random() % 5 == 0 ? 2 : static_cast<std::int32_t>(random() % 2));
            device.ch_Enable(j) = static_cast<std::int32_t>(random() % 2);
        }
        for (int frame = 0; frame < 200; ++frame) {
            const Pair pair{pick(pool), static_cast<std::uint8_t>(random() % 2)};
            // A held pair is only searched, and Search must return its sorted position; a new pair
            // must give -1 before it is inserted.
            const bool held = model.contains(pair);
            if (held) {
                EXPECT_EQ(table->CAN29_Received_ID_Search(pair.first, pair.second),
                          std::distance(model.begin(), model.find(pair)));
                continue;
            }
            EXPECT_EQ(table->CAN29_Received_ID_Search(pair.first, pair.second), -1);
            InsertNew(pair);
            ASSERT_TRUE(MatchesModel()) << "after " << pair.first << "/" << int(pair.second);
        }
    }
}

// 4001 distinct pairs in random order fill the index; the next one is refused.
TEST_F(CanReadDbTest, HoldsFourThousandAndOnePairsThenRefuses) {
    std::mt19937 random(7);
    std::vector<Pair> pairs;
    // Identifiers step by 3 and even ones also get an extended pair, giving (0,0), (0,1), (3,0),
    // (6,0), (6,1) and so on; resize trims the one pair the loop may add past the count.
    for (std::int32_t id = 0; pairs.size() < CAN_ReadDB::kPositionCount; id += 3) {
        pairs.push_back({id, 0});
        if (id % 2 == 0) pairs.push_back({id, 1});
    }
    pairs.resize(CAN_ReadDB::kPositionCount);
    std::shuffle(pairs.begin(), pairs.end(), random);
    device.t_ViewCh = 50;
    // Channels 0 to 49 each get a random pair from the list, so several may share one pair.
    for (std::int16_t j = 0; j < 50; ++j) {
        const Pair& p = pairs[random() % pairs.size()];
        Define(j, p.first, p.second);
    }
    // No pair has identifier 1, since all identifiers are multiples of 3.
    const Pair refused{1, 0};  // sorts before nearly all held pairs
    Define(49, refused.first, refused.second);

    for (const Pair& pair : pairs) {
        InsertNew(pair);
        ASSERT_TRUE(MatchesModel()) << "after " << model.size() << " pairs";
    }
    // The last pair inserted took the last slot, 4000.
    EXPECT_EQ(table->CAN29_ArrayNo(table->CAN29_Received_ID_Search(pairs.back().first, pairs.back().second)), 4000);
    EXPECT_TRUE(table->CAN29_Received_ID_Full());

    // On a full index, Insert of a new pair must answer 0 and Place must answer -1.
    EXPECT_EQ(table->CAN29_Received_ID_Insert(device, refused.first, refused.second), 0);
    EXPECT_EQ(table->CAN29_Received_ID_Place(device, refused.first, refused.second), -1);
    EXPECT_TRUE(MatchesModel());  // unchanged, channel 49 still waiting
    EXPECT_EQ(table->ch_Receive(49), 0);
    // Place of a held pair must still return its sorted position while the index is full.
    for (const Pair& pair : pairs)
        ASSERT_EQ(table->CAN29_Received_ID_Place(device, pair.first, pair.second),
                  std::distance(model.begin(), model.find(pair)));
}

TEST_F(CanReadDbTest, InsertOfAHeldPairChangesNothing) {
    Define(0, 5, 0);
    InsertNew({9, 0});
    InsertNew({5, 0});
    // (9,0) now sorts behind (5,0), so inserting it again must return position 1.
    EXPECT_EQ(table->CAN29_Received_ID_Insert(device, 9, 0), 1);
    EXPECT_EQ(table->CAN29_Received_ID_Place(device, 5, 0), 0);
    EXPECT_TRUE(MatchesModel());
}

TEST_F(CanReadDbTest, FrameWriteKeepsTheFrameBefore) {
    const std::array<std::uint8_t, 8> first{1, 2, 3, 4, 5, 6, 7, 8};
    const std::array<std::uint8_t, 8> second{9, 10, 11, 12, 13, 14, 15, 16};
    // (0x300,0) takes slot 0 and (0x100,0) takes slot 1 but sorts to position 0, so writes through
    // position 0 must land in slot 1.
    table->CAN29_Received_ID_Place(device, 0x300, 0);
    const std::int32_t p = table->CAN29_Received_ID_Place(device, 0x100, 0);  // slot 1 at position 0
    ASSERT_EQ(p, 0);
    struct Step {
        const std::array<std::uint8_t, 8>& data;
        std::uint8_t length;
        double received, read;
        double expectedOld;
    } steps[] = {
        {first, 8, 0.0, 1000.0, 0.0},     // the session's first frame
        {second, 3, 25.0, 1025.0, 25.0},  // both times were still 0: both take the new one
        {first, 8, 40.0, 1040.0, 25.0},
    };
    std::array<std::uint8_t, 8> before{};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.received);
        // Frame_Write takes a position, while the data accessors below take a slot.
        table->CAN29_Frame_Write(p, s.length, s.data, s.received, s.read);
        EXPECT_EQ(table->CAN29_Data(1), s.data);
        // The _old bytes must hold the previous frame's data, and zeros before the first frame.
        EXPECT_EQ((std::array{table->CAN29_Data1_old(1), table->CAN29_Data2_old(1), table->CAN29_Data3_old(1),
                              table->CAN29_Data4_old(1), table->CAN29_Data5_old(1), table->CAN29_Data6_old(1),
                              table->CAN29_Data7_old(1), table->CAN29_Data8_old(1)}),
                  before);
        EXPECT_EQ(table->CAN29_DLC(1), s.length);
        EXPECT_EQ(table->CAN29_ReceivedTime(1), s.received);
        // From the third frame on, the old time is the previous frame's received time, here 25.
        EXPECT_EQ(table->CAN29_ReceivedTime_old(1), s.expectedOld);
        EXPECT_EQ(table->CAN29_ReadTime_old(1), s.read);
        EXPECT_EQ(table->CAN29_Received(1), 1);
        EXPECT_EQ(table->CAN29_ReceivedTime_writting(1), 0);
        before = s.data;
    }
    EXPECT_EQ(table->CAN29_Data(0), (std::array<std::uint8_t, 8>{}));  // the other slot untouched
}

TEST_F(CanReadDbTest, ResetEmptiesIndexAndChannelResults) {
    Define(3, 0x42, 1);
    table->CAN29_Received_ID_Place(device, 0x42, 1);
    table->CAN29_Frame_Write(0, 8, std::array<std::uint8_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}, 5.0, 6.0);
    // Channel results are set on channels 0, 3 and 60 so the reset has something to clear.
    for (std::int32_t j : {0, 3, 60}) {
        table->CAN11_Value(j) = 1.5;
        for (double v : {-1.0, 2.0, 0.5}) table->CAN11_Statistics(j).Take(v);
        table->LED_on_time(j) = 5.0;
        table->CAN11_Started(j) = 1;
    }
    // Lowering the maximum makes the reset's return to 4000 visible.
    table->CAN29_Received_ID_Counter_MAX = 10;

    table->Param_ALL_Clear();

    // With the model emptied, MatchesModel also requires a zero counter, empty positions and no
    // bound channel.
    model.clear();
    EXPECT_TRUE(MatchesModel());
    EXPECT_EQ(table->CAN29_Received_ID_Counter_MAX, 4000);
    EXPECT_EQ(table->CAN29_Data(0), (std::array<std::uint8_t, 8>{}));
    EXPECT_EQ(table->CAN29_ReceivedTime(0), 0.0);
    for (std::int16_t j = 0; j < CAN_ReadDB::kChannelCount; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ((std::array{table->CAN11_Value(j), table->CAN11_ValueMIN(j), table->CAN11_ValueMAX(j),
                              table->CAN11_ValueAVG(j), table->LED_on_time(j)}),
                  (std::array<double, 5>{}));
        // The average count is expected to reset to 1, not 0.
        EXPECT_EQ(table->CAN11_ValueAVG_count(j), 1);
        EXPECT_EQ(table->CAN11_Started(j), 0);
    }
}

}  // namespace
