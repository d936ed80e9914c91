// The exact bytes of a fixed record, record by record, as the reference serializer lays them out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/save_file.h"

namespace striker {
namespace {

// Independent little encoder for the expected bytes.
struct Bytes {
    // Holds the record built so far. The methods append to it and return the object itself, so a
    // whole record can be written as one chain that ends in .s.
    std::string s;
    Bytes& u8(int v) {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    // Lowest byte first. The cast to unsigned gives negative ids a defined bit pattern: -17 is
    // 0xFFFFFFEF and comes out as EF FF FF FF.
    Bytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    Bytes& str(const std::string& t) {
        // All texts here are shorter than 128 bytes except the list type names (two bytes).
        if (t.size() < 128) {
            u8(static_cast<int>(t.size()));
        } else {
            // The low seven bits go first with the top bit set to announce a second byte. A length
            // of 200 becomes C8 01: 200 & 0x7F is 0x48, plus 0x80, then 200 >> 7 is 1.
            u8(static_cast<int>((t.size() & 0x7F) | 0x80)).u8(static_cast<int>(t.size() >> 7));
        }
        s += t;
        return *this;
    }
};

// The order is part of the format: ten integers, four booleans, three pairs of selected skin and
// list, then the bag. The type bytes and the values below follow the same order, and the spelling
// goes into the stream as it stands.
const char* const kMembers[] = {"match",
                                "bigGame",
                                "bigGameLoop",
                                "bonusLevel",
                                "coins",
                                "keys",
                                "passedLevels",
                                "gamesPlayedUntilBigGame",
                                "gamesPlayedUntilBonusLevel",
                                "difficultyDecrease",
                                "tutorialPassed",
                                "firstTimePrizeKick",
                                "firstPrizeAfterAdReceived",
                                "firstLuckyLadderPlayerd",
                                "selectedBallSkin",
                                "unlockedBalls",
                                "selectedShirtSkin",
                                "unlockedShirts",
                                "selectedHatSkin",
                                "unlockedHats",
                                "shuffleBag"};

// Gives label and bytes for each record in stream order. Joined together they are the whole file,
// so adding or resizing one moves all that follow. The ids are written out literally and have to
// agree across records.
std::vector<std::pair<std::string, std::string>> expectedRecords() {
    const std::string game =
        "SlingshotStriker, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    const std::string stringList =
        "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
        "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    const std::string ticketList = "System.Collections.Generic.List`1[[PrizeTicket, " + game + "]]";
    std::vector<std::pair<std::string, std::string>> r;
    // Type 0, root id 1, header id -1, version 1.0.
    r.push_back({"header", Bytes().u8(0).i32(1).i32(-1).i32(1).i32(0).s});
    // The library takes id 2 and SaveData is object 1, which leaves 3 as the next free id.
    r.push_back({"library", Bytes().u8(12).i32(2).str(game).s});

    Bytes cls;
    cls.u8(5).i32(1).str("SaveData").i32(21);
    for (const char* m : kMembers) {
        cls.str(m);
    }
    // One type byte for each of the 21 members comes first, and the details some of those types
    // need follow as a second run.
    for (int i = 0; i < 10; ++i)
        cls.u8(0);  // int32 members: Primitive
    for (int i = 0; i < 4; ++i)
        cls.u8(0);                                  // booleans: Primitive
    cls.u8(1).u8(3).u8(1).u8(3).u8(1).u8(3).u8(3);  // String / SystemClass alternating, bag
    // The second run has 18 entries: ten and four primitive codes and four class names. String
    // members add nothing to it.
    for (int i = 0; i < 10; ++i)
        cls.u8(8);  // Int32
    for (int i = 0; i < 4; ++i)
        cls.u8(1);  // Boolean
    cls.str(stringList).str(stringList).str(stringList).str(ticketList);
    cls.i32(2);  // library id
    // Primitive values stand bare, without a record byte, because the class record has already
    // typed them.
    for (int v : {7, 2, 1, 3, 250, 9, 31, 4, 5, 6})
        cls.i32(v);
    cls.u8(1).u8(0).u8(1).u8(0);
    r.push_back({"SaveData class", cls.s});
    // A selected skin is written in place at its first use, while a list is only referenced here
    // and written after the class. The ids still count up in member order: strings 3, 5, 7 and
    // lists 4, 6, 8, with 9 for the bag.
    r.push_back({"selectedBallSkin", Bytes().u8(6).i32(3).str("Ball7").s});
    r.push_back({"unlockedBalls ref", Bytes().u8(9).i32(4).s});
    r.push_back({"selectedShirtSkin", Bytes().u8(6).i32(5).str("SuperBasic").s});
    r.push_back({"unlockedShirts ref", Bytes().u8(9).i32(6).s});
    r.push_back({"selectedHatSkin", Bytes().u8(6).i32(7).str("Hat2").s});
    r.push_back({"unlockedHats ref", Bytes().u8(9).i32(8).s});
    r.push_back({"shuffleBag ref", Bytes().u8(9).i32(9).s});

    Bytes list;
    // Record type 4 is a system class, so no library id follows its member types.
    list.u8(4).i32(4).str(stringList).i32(3).str("_items").str("_size").str("_version");
    list.u8(6).u8(0).u8(0).u8(8).u8(8);
    // The backing array is id 10. The size is 2 and the version, one step for each append, is 2 as
    // well.
    list.u8(9).i32(10).i32(2).i32(2);
    r.push_back({"unlockedBalls list", list.s});
    // A second list of the same type borrows the layout of object 4, so just its ids and values
    // are written.
    r.push_back({"unlockedShirts list", Bytes().u8(1).i32(6).i32(4).u8(9).i32(11).i32(1).i32(1).s});
    r.push_back({"unlockedHats list", Bytes().u8(1).i32(8).i32(4).u8(9).i32(12).i32(0).i32(0).s});

    Bytes bag;
    // A list of tickets is a different type from a list of strings, so its layout is spelled out
    // once more.
    bag.u8(4).i32(9).str(ticketList).i32(3).str("_items").str("_size").str("_version");
    bag.u8(4).u8(0).u8(0).str("PrizeTicket[]").i32(2).u8(8).u8(8);
    bag.u8(9).i32(13).i32(2).i32(2);
    r.push_back({"shuffleBag list", bag.s});

    // Strings already written are referenced; the counter moved on with every lookup.
    r.push_back({"unlockedBalls items",
                 Bytes().u8(17).i32(10).i32(4).u8(9).i32(5).u8(9).i32(3).u8(13).u8(2).s});
    // "SuperBasic" was already written as object 5, so the element is a reference. One element and
    // a run of three nulls fill the capacity of 4.
    r.push_back(
        {"unlockedShirts items", Bytes().u8(17).i32(11).i32(4).u8(9).i32(5).u8(13).u8(3).s});
    // An array of length 0 still has its record, with no elements and no null run after it.
    r.push_back({"unlockedHats items", Bytes().u8(17).i32(12).i32(0).s});

    Bytes tickets;
    tickets.u8(7).i32(13).u8(0).i32(1).i32(4).u8(4).str("PrizeTicket").i32(2);
    // An enum element is a class with one field, value__, written in place under a negative id.
    // Ids had reached 13 and the three string elements used up 14 to 16, which makes this one -17.
    // Library 2 comes next, then the value 2 for BallXHatX.
    tickets.u8(5).i32(-17).str("PrizeTicket").i32(1).str("value__").u8(0).u8(8).i32(2).i32(2);
    tickets.u8(1).i32(-18).i32(-17).i32(3);
    // Spare slots of an enum array cannot be null, so the capacity of 4 is filled with two zero
    // values. The list's size of 2 tells a reader where the real tickets end.
    tickets.u8(1).i32(-19).i32(-17).i32(0);
    tickets.u8(1).i32(-20).i32(-17).i32(0);
    r.push_back({"shuffleBag items", tickets.s});
    r.push_back({"end", Bytes().u8(11).s});
    return r;
}

TEST(SaveFileBytes, FixedRecordMatchesTheSerializerRecordByRecord) {
    SaveData d;
    // The ten integers all differ and the booleans alternate, so two swapped members would show up
    // in the bytes.
    d.match = 7;
    d.bigGame = 2;
    d.bigGameLoop = 1;
    d.bonusLevel = 3;
    d.coins = 250;
    d.keys = 9;
    d.passedLevels = 31;
    d.gamesPlayedUntilBigGame = 4;
    d.gamesPlayedUntilBonusLevel = 5;
    d.difficultyDecrease = 6;
    d.tutorialPassed = true;
    d.firstTimePrizeKick = false;
    d.firstPrizeAfterAdReceived = true;
    d.firstLuckyLadderPlayerd = false;
    d.selectedBallSkin = "Ball7";
    d.unlockedBalls = {"SuperBasic", "Ball7"};
    d.selectedShirtSkin = "SuperBasic";
    d.unlockedShirts = {"SuperBasic"};
    d.selectedHatSkin = "Hat2";
    d.unlockedHats = {};
    d.shuffleBag = {PrizeTicket::BallXHatX, PrizeTicket::XBallXHat};

    const std::string bytes = saveFile::Encode(d);
    size_t at = 0;
    for (const auto& [name, expected] : expectedRecords()) {
        // Has to stop the test, because substr throws once the start lies past the end. The
        // comparison below merely records a failure and goes on to the next record.
        ASSERT_LE(at + expected.size(), bytes.size()) << name << " runs past the end";
        EXPECT_EQ(bytes.substr(at, expected.size()), expected) << name << " at byte " << at;
        at += expected.size();
    }
    // Without this, bytes after the end record would go unnoticed.
    EXPECT_EQ(at, bytes.size()) << "trailing bytes";
}

TEST(SaveFileBytes, ListCapacityGrowsLikeAppendedLists) {
    // Capacity starts at 4 with the first element and doubles when full: 5 needs 8, 9 needs 16 and
    // 17 needs 32.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}};
    for (auto [size, capacity] : cases) {
        EXPECT_EQ(saveFile::ListCapacity(size), capacity) << size;
    }
}

TEST(SaveFileBytes, EmptyListsShareOneBackingArrayAndEqualStringsOneObject) {
    SaveData d;  // fresh: three empty string lists, empty bag, one key text three times
    const std::string bytes = saveFile::Encode(d);
    auto doc = eng::nrbf::decode(bytes);
    ASSERT_TRUE(doc);
    int strings = 0, stringArrays = 0, ticketArrays = 0;
    for (const auto& [id, o] : doc->objects) {
        // Each comparison adds 0 or 1, so one pass over the objects gives all three counts.
        strings += o.kind == eng::nrbf::Object::Kind::String;
        stringArrays += o.record == eng::nrbf::RecordType::ArraySingleString;
        ticketArrays += o.record == eng::nrbf::RecordType::BinaryArray;
    }
    EXPECT_EQ(strings, 1);
    // Three lists lead to one array: empty lists refer to a common backing array instead of each
    // writing its own.
    EXPECT_EQ(stringArrays, 1);
    EXPECT_EQ(ticketArrays, 1);
    auto back = saveFile::Decode(bytes);
    ASSERT_TRUE(back);
    // Sharing must not leak into the result: each list and each key has to come back as its own
    // value.
    EXPECT_EQ(*back, d);
}

}  // namespace
}  // namespace striker
