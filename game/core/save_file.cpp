/*
 * Turns a SaveData into MS-NRBF bytes and back. Encode runs a GraphWriter, which writes the root's
 * members and then works through a queue of the lists and arrays they refer to. Decode parses the
 * bytes under the caps of Limits, lets a GraphReader copy the members out by name, and finally
 * clamps the counters. Both directions follow the SaveDataMembers table, so a new member of an
 * existing kind needs no change in either walk; only the clamping in Decode names its members by
 * hand.
 */
#include "game/core/save_file.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/nrbf/writer.h"
#include "game/core/save_data_members.h"

namespace striker::saveFile {

namespace nrbf = eng::nrbf;

// The argument type is written with its own library, hence the double brackets: the outer pair
// encloses the argument list, the inner pair one assembly-qualified name.
std::string StringListType() {
    return "System.Collections.Generic.List`1[[System.String, " + std::string(kCoreLibrary) + "]]";
}

std::string TicketListType() {
    return "System.Collections.Generic.List`1[[PrizeTicket, " + std::string(kGameLibrary) + "]]";
}

eng::nrbf::Limits Limits() {
    nrbf::Limits l;
    l.maxBytes = 1u << 20;
    l.maxStringBytes = 4096;
    // The root record has 21 members now; a table that outgrew this cap would make Decode refuse
    // what Encode writes.
    l.maxMembers = 64;
    // Arrays are written at list capacity, not at list size, so it is the rounded-up length that
    // has to fit here.
    l.maxArrayLength = 1 << 16;
    l.maxTotalValues = 1 << 18;
    l.maxObjects = 1 << 18;
    l.maxDepth = 16;
    return l;
}

// Starts at 4 and doubles until the size fits: 4 entries give 4, 5 give 8, 9 give 16. Zero or less
// gives 0, which makes the backing array of an empty list empty too.
int ListCapacity(int size) {
    if (size <= 0) {
        return 0;
    }
    int capacity = 4;
    while (capacity < size) {
        capacity *= 2;
    }
    return capacity;
}

namespace {

// writeList gives the column types and the three values in this same order.
const std::vector<std::string> kListMembers = {"_items", "_size", "_version"};

// Writes the graph in the order the reference serializer visits it: the root's members first
// (strings inline, lists as references), then the queued objects breadth first.
class GraphWriter {
  public:
    // Keeps a reference to the record, and the queue keeps pointers into it, so the record must
    // outlive run() and stay unchanged meanwhile.
    explicit GraphWriter(const SaveData& d) : d_(d) {}

    std::string run() {
        // The id counter returns the same id for a key it has seen before. Prefixes such as
        // "string:", "list:" and "array:" keep the key spaces apart, and ids follow the order of
        // first use, so moving a call changes the numbers in the file.
        const std::int32_t root = ids_.objectId("root").id;
        w_.header(root);
        library_ = ids_.objectId("library").id;
        // Must come before the class records that name library_ as their owner.
        w_.library(library_, kGameLibrary);

        using nrbf::MemberType;
        using nrbf::PrimitiveType;
        const auto i32 = MemberType::primitiveOf(PrimitiveType::Int32);
        const auto boolean = MemberType::primitiveOf(PrimitiveType::Boolean);
        const auto str = MemberType::string();
        const auto strings = MemberType::systemClass(StringListType());
        const auto tickets = MemberType::systemClass(TicketListType());
        std::vector<std::string> names;
        std::vector<nrbf::MemberType> types;
        for (const SaveDataMember& m : SaveDataMembers()) {
            names.emplace_back(m.name);
            switch (m.kind) {
                case SaveDataMember::Kind::Int:
                    types.push_back(i32);
                    break;
                case SaveDataMember::Kind::Bool:
                    types.push_back(boolean);
                    break;
                case SaveDataMember::Kind::Key:
                    types.push_back(str);
                    break;
                case SaveDataMember::Kind::Keys:
                    types.push_back(strings);
                    break;
                case SaveDataMember::Kind::Tickets:
                    types.push_back(tickets);
                    break;
            }
        }
        // Names and types go out once, ahead of the values. The values carry no names, so the loop
        // below has to visit the table in the same order as the loop above.
        w_.classWithMembersAndTypes(root, "SaveData", names, types, library_);
        // Values in member order: primitives and strings inline, lists by reference.
        for (const SaveDataMember& m : SaveDataMembers()) {
            switch (m.kind) {
                case SaveDataMember::Kind::Int:
                    w_.int32(d_.*m.integer);
                    break;
                case SaveDataMember::Kind::Bool:
                    w_.boolean(d_.*m.flag);
                    break;
                case SaveDataMember::Kind::Key:
                    string(d_.*m.key);
                    break;
                case SaveDataMember::Kind::Keys:
                    list(m.name, &(d_.*m.keys), nullptr);
                    break;
                case SaveDataMember::Kind::Tickets:
                    list(m.name, nullptr, &(d_.*m.tickets));
                    break;
            }
        }

        // New work joins at the back, which gives the breadth-first order: the root queues four
        // lists, each writeList appends its array, and so all four lists are written before the
        // first array.
        while (!queue_.empty()) {
            // Copied, because pop_front destroys the front element and writeList may push to the
            // queue while it still uses p.
            Pending p = queue_.front();
            queue_.pop_front();
            if (p.kind == Pending::List) {
                writeList(p);
            } else {
                writeArray(p);
            }
        }
        // Ends the stream only once the queue is empty, when each reference written so far has its
        // object.
        w_.messageEnd();
        return w_.take();
    }

  private:
    // An object that has been referred to but not yet written. Exactly one of strings and tickets
    // is set, and that choice selects the element type; both point into d_.
    struct Pending {
        enum Kind { List, Array } kind;
        std::int32_t id;
        std::string key;
        const std::vector<std::string>* strings;
        const std::vector<PrizeTicket>* tickets;
    };

    // Equal texts stand for one string object, as literals and keys taken from one skin do.
    void string(const std::string& s) {
        // In a fresh record all three selected skins are "SuperBasic": the first writes the text,
        // the other two only refer to its id. Entries of the unlocked lists share it in the same
        // way.
        const auto [id, isNew] = ids_.objectId("string:" + s);
        if (isNew) {
            w_.objectString(id, s);
        } else {
            w_.memberReference(id);
        }
    }

    void list(const std::string& key, const std::vector<std::string>* strings,
              const std::vector<PrizeTicket>* tickets) {
        const auto [id, isNew] = ids_.objectId("list:" + key);
        // The reference precedes its target, so the id is fixed here and the body follows from the
        // queue.
        w_.memberReference(id);
        if (isNew) {
            queue_.push_back({Pending::List, id, key, strings, tickets});
        }
    }

    void writeList(const Pending& p) {
        const int size = static_cast<int>(p.strings ? p.strings->size() : p.tickets->size());
        if (p.strings) {
            // 0 means that no string list has been written yet. The first one carries the full
            // layout and the later ones just point to it by id. The ticket list needs no such
            // memory, as the table holds only one.
            if (stringListLayout_ == 0) {
                stringListLayout_ = p.id;
                w_.classWithMembersAndTypes(
                    p.id, StringListType(), kListMembers,
                    {nrbf::MemberType{nrbf::BinaryType::StringArray, {}, {}, 0},
                     nrbf::MemberType::primitiveOf(nrbf::PrimitiveType::Int32),
                     nrbf::MemberType::primitiveOf(nrbf::PrimitiveType::Int32)},
                    0);
            } else {
                w_.classWithId(p.id, stringListLayout_);
            }
        } else {
            w_.classWithMembersAndTypes(p.id, TicketListType(), kListMembers,
                                        {nrbf::MemberType::userClass("PrizeTicket[]", library_),
                                         nrbf::MemberType::primitiveOf(nrbf::PrimitiveType::Int32),
                                         nrbf::MemberType::primitiveOf(nrbf::PrimitiveType::Int32)},
                                        0);
        }
        // Empty lists of one element type share the one empty backing array.
        const std::string arrayKey =
            size == 0 ? (p.strings ? "array:empty-strings" : "array:empty-tickets")
                      : "array:" + p.key;
        // An empty list whose array is already queued only refers to it. Strings and tickets use
        // separate keys because their arrays differ in element type.
        const auto [arrayId, isNew] = ids_.objectId(arrayKey);
        w_.memberReference(arrayId);
        if (isNew) {
            queue_.push_back({Pending::Array, arrayId, p.key, p.strings, p.tickets});
        }
        // The true entry count; the array itself may be longer, and a reader needs this number to
        // tell entries from padding.
        w_.int32(size);
        w_.int32(size);  // _version: one change per appended entry
    }

    // Writes the array at full capacity. Unused string slots become nulls: 3 strings give a length
    // of 4 with one null.
    void writeArray(const Pending& p) {
        if (p.strings) {
            const int size = static_cast<int>(p.strings->size());
            const int capacity = ListCapacity(size);
            w_.arraySingleString(p.id, capacity);
            for (const auto& s : *p.strings) {
                string(s);
            }
            w_.nulls(capacity - size);
            return;
        }
        const int size = static_cast<int>(p.tickets->size());
        const int capacity = ListCapacity(size);
        w_.binaryArraySingle(p.id, capacity, nrbf::MemberType::userClass("PrizeTicket", library_));
        // An enum slot cannot be null, so padding is written as tickets of value 0: 5 tickets give
        // 8 records, the last three of them 0. listEntries stops at _size and does not take them
        // for real tickets.
        for (int i = 0; i < capacity; ++i) {
            // Enum values are boxed value-type records: negative ids, one layout "value__".
            const std::int32_t id = ids_.valueTypeId();
            // The first ticket record defines the layout, the rest refer to it. Its id is
            // negative, so 0 is free to mean "none yet".
            if (ticketLayout_ == 0) {
                ticketLayout_ = id;
                w_.classWithMembersAndTypes(
                    id, "PrizeTicket", {"value__"},
                    {nrbf::MemberType::primitiveOf(nrbf::PrimitiveType::Int32)}, library_);
            } else {
                w_.classWithId(id, ticketLayout_);
            }
            w_.int32(i < size ? static_cast<std::int32_t>((*p.tickets)[static_cast<size_t>(i)])
                              : 0);
        }
    }

    const SaveData& d_;
    nrbf::Writer w_;
    nrbf::IdCounter ids_;
    std::int32_t library_ = 0;
    std::int32_t stringListLayout_ = 0;
    std::int32_t ticketLayout_ = 0;
    std::deque<Pending> queue_;
};

// Reads the members of the root object into a SaveData.
class GraphReader {
  public:
    // Holds a reference to the document, and root_ points into it, so the document must outlive
    // the reader.
    explicit GraphReader(const nrbf::Document& doc) : doc_(doc) {}

    // Fills `out` member by member and stops at the first one of a wrong shape. On failure `out`
    // may be partly filled, so the caller must discard it, as Decode does.
    bool run(SaveData& out, std::string* error) {
        const nrbf::Object* root = doc_.root();
        if (!root || root->kind != nrbf::Object::Kind::Class || !isSaveData(root->layout->name)) {
            return fail(error, "the root object is not a SaveData record");
        }
        root_ = root;
        bool ok = true;
        for (const SaveDataMember& m : SaveDataMembers()) {
            switch (m.kind) {
                case SaveDataMember::Kind::Int:
                    ok = integer(m.name, out.*m.integer);
                    break;
                case SaveDataMember::Kind::Bool:
                    ok = flag(m.name, out.*m.flag);
                    break;
                case SaveDataMember::Kind::Key:
                    ok = key(m.name, out.*m.key);
                    break;
                case SaveDataMember::Kind::Keys:
                    ok = strings(m.name, out.*m.keys);
                    break;
                case SaveDataMember::Kind::Tickets:
                    ok = tickets(m.name, out.*m.tickets);
                    break;
            }
            // The breaks above leave only the switch; this one leaves the loop, before the next
            // member can overwrite ok.
            if (!ok)
                break;
        }
        if (!ok) {
            return fail(error, why_);
        }
        return true;
    }

  private:
    // ".SaveData" is 9 characters long, and the name must be longer than that: "Game.SaveData"
    // passes, while "MySaveData" fails for want of the dot.
    static bool isSaveData(const std::string& name) {
        // A namespace in front of the class name does not matter to us.
        return name == "SaveData" ||
               (name.size() > 9 && name.compare(name.size() - 9, 9, ".SaveData") == 0);
    }

    static bool fail(std::string* error, const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    }

    // Keeps the reason in why_ and returns false, so a check can fail in one statement; run()
    // hands the reason to the caller.
    bool bad(const std::string& why) {
        why_ = why;
        return false;
    }

    // nullptr when the member is absent (the default stays, logged).
    const nrbf::Value* member(const char* name) {
        // Looked up by name, so the order of members in the file does not matter.
        const nrbf::Value* v = root_->member(name);
        if (!v) {
            eng::log::warning("Save file has no \"", name, "\"; keeping its default");
        }
        return v;
    }

    bool integer(const char* name, std::int32_t& out) {
        const nrbf::Value* v = member(name);
        if (!v) {
            return true;
        }
        const auto i = v->asInteger();
        // asInteger also yields a value for booleans, so without the second test a stored true
        // would be read as the number 1.
        if (!i || v->primitive == nrbf::PrimitiveType::Boolean) {
            return bad(std::string("\"") + name + "\" is not a number");
        }
        // Checked in the wider type before narrowing: 2147483648 is refused here instead of
        // turning into a negative count.
        if (*i < std::numeric_limits<std::int32_t>::min() ||
            *i > std::numeric_limits<std::int32_t>::max()) {
            return bad(std::string("\"") + name + "\" is out of range");
        }
        out = static_cast<std::int32_t>(*i);
        return true;
    }

    bool flag(const char* name, bool& out) {
        const nrbf::Value* v = member(name);
        if (!v) {
            return true;
        }
        const auto i = v->asInteger();
        // The mirror of the test in integer(): a stored number 1 is not accepted as true.
        if (!i || v->primitive != nrbf::PrimitiveType::Boolean) {
            return bad(std::string("\"") + name + "\" is not a boolean");
        }
        out = *i != 0;
        return true;
    }

    bool key(const char* name, std::string& out) {
        const nrbf::Value* v = member(name);
        if (!v) {
            return true;
        }
        // A null text is tolerated and leaves the default in `out`, whereas a value of another
        // type fails the whole read.
        if (v->isNull()) {
            eng::log::warning("Save file: \"", name, "\" is empty; using \"", out, "\"");
            return true;
        }
        // A repeated text is stored as a reference to its first occurrence, so the value is
        // resolved before its kind is checked.
        const nrbf::Object* s = doc_.deref(*v);
        if (!s || s->kind != nrbf::Object::Kind::String) {
            return bad(std::string("\"") + name + "\" is not a string");
        }
        out = s->text;
        return true;
    }

    // The valid entries of a list object (its `_items` up to `_size`); nullopt on a bad shape.
    std::optional<std::vector<const nrbf::Value*>> listEntries(const char* name,
                                                               const nrbf::Value& v) {
        // The result points into the document and copies nothing. Each nullopt is preceded by
        // bad(), so callers can simply return false.
        const nrbf::Object* list = doc_.deref(v);
        if (!list || list->kind != nrbf::Object::Kind::Class) {
            bad(std::string("\"") + name + "\" is not a list");
            return std::nullopt;
        }
        const nrbf::Value* items = list->member("_items");
        const nrbf::Value* sizeValue = list->member("_size");
        const auto size = sizeValue ? sizeValue->asInteger() : std::nullopt;
        if (!items || !size || *size < 0) {
            bad(std::string("\"") + name + "\" is not a list");
            return std::nullopt;
        }
        std::vector<const nrbf::Value*> entries;
        // A list without storage is accepted only when it claims no entries.
        if (items->isNull()) {
            if (*size != 0) {
                bad(std::string("\"") + name + "\" has entries but no storage");
                return std::nullopt;
            }
            return entries;
        }
        const nrbf::Object* array = doc_.deref(*items);
        if (!array || array->kind != nrbf::Object::Kind::Array) {
            bad(std::string("\"") + name + "\" has no entry array");
            return std::nullopt;
        }
        // Guards the indexing below. A size equal to the array length is fine, as in a full list
        // of 4 in an array of 4.
        if (*size > static_cast<std::int64_t>(array->values.size())) {
            bad(std::string("\"") + name + "\" claims more entries than its array holds");
            return std::nullopt;
        }
        for (std::int64_t i = 0; i < *size; ++i) {
            entries.push_back(&array->values[static_cast<size_t>(i)]);
        }
        return entries;
    }

    bool strings(const char* name, std::vector<std::string>& out) {
        const nrbf::Value* v = member(name);
        if (!v) {
            return true;
        }
        // Cleared only after the member was found: an absent list keeps what `out` held, a null
        // one becomes empty.
        out.clear();
        if (v->isNull()) {
            eng::log::warning("Save file: \"", name, "\" is missing; starting it empty");
            return true;
        }
        auto entries = listEntries(name, *v);
        if (!entries) {
            return false;
        }
        for (const nrbf::Value* e : *entries) {
            // A null entry costs only itself, but an entry of another type rejects the file.
            if (e->isNull()) {
                eng::log::warning("Save file: dropped an empty entry of \"", name, "\"");
                continue;
            }
            const nrbf::Object* s = doc_.deref(*e);
            if (!s || s->kind != nrbf::Object::Kind::String) {
                return bad(std::string("\"") + name + "\" holds something other than text");
            }
            out.push_back(s->text);
        }
        return true;
    }

    bool tickets(const char* name, std::vector<PrizeTicket>& out) {
        const nrbf::Value* v = member(name);
        if (!v) {
            return true;
        }
        out.clear();
        if (v->isNull()) {
            return true;  // FillShuffleBag creates it
        }
        auto entries = listEntries(name, *v);
        if (!entries) {
            return false;
        }
        for (const nrbf::Value* e : *entries) {
            // An entry may be a plain number or a boxed enum, the form writeArray produces, whose
            // number sits in "value__". Both end up in raw; if neither fits, it stays empty.
            std::optional<std::int64_t> raw;
            if (e->isPrimitive()) {
                raw = e->asInteger();
            } else if (const nrbf::Object* boxed = doc_.deref(*e);
                       boxed && boxed->kind == nrbf::Object::Kind::Class) {
                if (const nrbf::Value* inner = boxed->member("value__")) {
                    raw = inner->asInteger();
                }
            }
            if (!raw) {
                if (e->isNull()) {
                    eng::log::warning("Save file: dropped an empty entry of \"", name, "\"");
                    continue;
                }
                return bad(std::string("\"") + name + "\" holds something other than tickets");
            }
            // A number that matches no ticket is dropped with a warning, so the rest of the bag
            // survives.
            if (auto ticket = PrizeTicketFromValue(*raw)) {
                out.push_back(*ticket);
            } else {
                eng::log::warning("Save file: dropped unknown prize ticket ", *raw, " from \"",
                                  name, "\"");
            }
        }
        return true;
    }

    const nrbf::Document& doc_;
    const nrbf::Object* root_ = nullptr;
    std::string why_;
};

// Counters far beyond any play would overflow the sums the game makes with them (coins plus a
// prize, the next match); a file that holds one was not written by a player's progress.
constexpr std::int32_t kMaxCounter = 1'000'000'000;

// Moves the value into [minimum, kMaxCounter] and logs only a real change: -5 coins become 0, and
// 1,500,000,000 become 1,000,000,000. Two counters at the cap add up to 2,000,000,000, which still
// fits in 32 bits.
void within(std::int32_t& value, std::int32_t minimum, const char* name) {
    const std::int32_t repaired = std::clamp(value, minimum, kMaxCounter);
    if (repaired != value) {
        eng::log::warning("Save file: \"", name, "\" was ", value, "; set to ", repaired);
        value = repaired;
    }
}

}  // namespace

// Each call needs a new GraphWriter, since ids, layouts and buffer belong to a single graph.
std::string Encode(const SaveData& data) {
    return GraphWriter(data).run();
}

// Fails in two stages, each with its own reason: bytes that do not parse, and a parsed graph that
// is not a usable SaveData. Out-of-range counters are no failure; they are repaired at the end.
std::optional<SaveData> Decode(std::string_view bytes, std::string* error) {
    std::string why;
    auto doc = nrbf::decode(bytes, &why, Limits());
    if (!doc) {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    }
    // Starts from the defaults of SaveData, which is what members absent from the file keep.
    SaveData data;
    if (!GraphReader(*doc).run(data, error)) {
        return std::nullopt;
    }
    // The match number starts at 1, all other counters at 0. A new integer member needs its own
    // line here, because the table holds no minimum.
    within(data.match, 1, "match");
    within(data.bigGame, 0, "bigGame");
    within(data.bigGameLoop, 0, "bigGameLoop");
    within(data.bonusLevel, 0, "bonusLevel");
    within(data.coins, 0, "coins");
    within(data.keys, 0, "keys");
    within(data.passedLevels, 0, "passedLevels");
    within(data.gamesPlayedUntilBigGame, 0, "gamesPlayedUntilBigGame");
    within(data.gamesPlayedUntilBonusLevel, 0, "gamesPlayedUntilBonusLevel");
    within(data.difficultyDecrease, 0, "difficultyDecrease");
    return data;
}

}  // namespace striker::saveFile
