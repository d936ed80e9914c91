// The MS-NRBF reader on graphs the format allows and on streams built to hurt it.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/nrbf/reader.h"
#include "engine/platform/nrbf/writer.h"

namespace eng::nrbf {
namespace {

// Puts a valid header in front of hand-written body bytes, so a test can spell out just the
// records it cares about. Root id 1 suits a body whose first object takes id 1.
std::string withHeader(const std::string& body, std::int32_t root = 1) {
    Writer w;
    w.header(root);
    return w.bytes() + body;
}

TEST(NrbfReader, ReadsUntypedClassesClassWithIdAndForwardReferences) {
    Writer w;
    w.header(1);
    // Root and Node both name library id 3, so this record has to exist; libraryOf leads back to
    // its text at the end.
    w.library(3, "Lib");
    // Root refers forward to object 2, defined after it.
    w.classWithMembersAndTypes(1, "Root", {"a", "b", "s"},
                               {MemberType::primitiveOf(PrimitiveType::Int64),
                                MemberType{BinaryType::Object, {}, {}, 0}, MemberType::string()},
                               3);
    // The class record fixes the member order a, b, s. The values that follow must come in that
    // order, and the separate writers are joined into one stream for that reason.
    std::string bytes = w.take();
    Writer v;
    // An Int64 is eight little-endian bytes, so the low word 5 goes first and the high word 0
    // second.
    v.int32(5);
    v.int32(0);  // Int64 5
    // Id 2 has no object yet. The reader has to keep the bare id and resolve it once the whole
    // stream is known.
    v.memberReference(2);
    v.objectString(4, "shared");
    bytes += v.take();
    // Object 2: untyped class whose members are records (typed primitive, reference).
    Writer u;
    // This record form carries names but no member types. Each member value must therefore be a
    // full record with its own type byte, unlike the bare Int64 in Root.
    u.byte(3);  // ClassWithMembers
    u.int32(2);
    u.lengthPrefixedString("Node");
    u.int32(2);
    u.lengthPrefixedString("x");
    u.lengthPrefixedString("s");
    u.int32(3);
    u.byte(8);  // MemberPrimitiveTyped
    u.byte(static_cast<std::uint8_t>(PrimitiveType::Double));
    // Six zero bytes, then F0 3F, are the little-endian form of 0x3FF0000000000000.
    for (int i = 0; i < 6; ++i)
        u.byte(0);
    u.byte(0xF0);
    u.byte(0x3F);  // 1.0
    u.memberReference(4);
    // A second Node reusing the layout, at top level.
    u.classWithId(5, 2);
    u.byte(8);
    u.byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    u.int32(-9);
    u.byte(10);  // ObjectNull
    u.messageEnd();
    bytes += u.take();

    std::string error;
    auto doc = decode(bytes, &error);
    ASSERT_TRUE(doc) << error;
    const Object* root = doc->root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->member("a")->asInteger(), 5);
    const Object* node = doc->deref(*root->member("b"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->layout->name, "Node");
    EXPECT_DOUBLE_EQ(node->member("x")->real, 1.0);
    // Both sides are pointers, so this checks that the two references reach one string object and
    // not two equal copies.
    EXPECT_EQ(doc->deref(*node->member("s")), doc->deref(*root->member("s")));
    const Object* second = doc->find(5);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->member("x")->asInteger(), -9);
    EXPECT_TRUE(second->member("s")->isNull());
    EXPECT_EQ(doc->libraryOf(*root->layout), "Lib");
}

TEST(NrbfReader, ReadsEveryArrayForm) {
    Writer w;
    w.header(1);
    w.arraySingleObject(1, 4);
    w.objectString(2, "a");
    w.byte(8);  // boxed primitive
    w.byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
    w.boolean(true);
    // One null record covers two elements: string, boxed boolean and two nulls fill the declared
    // length of 4.
    w.nulls(2);
    w.arraySinglePrimitive(3, 2, PrimitiveType::Int16);
    // FF FF is -1 as a little-endian Int16, and 02 00 is 2.
    w.byte(0xFF);
    w.byte(0xFF);
    w.byte(2);
    w.byte(0);
    // Rectangular 2x3 BinaryArray of Int32 with lower bounds.
    w.byte(7);
    w.int32(4);
    w.byte(static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset));
    // After the array kind come the rank 2, the lengths 2 and 3, then one lower bound for each
    // dimension. The element count is the product of the lengths, 6.
    w.int32(2);
    w.int32(2);
    w.int32(3);
    w.int32(1);
    w.int32(1);
    w.byte(static_cast<std::uint8_t>(BinaryType::Primitive));
    w.byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    for (int i = 0; i < 6; ++i)
        w.int32(i * 10);
    // Jagged array holding the primitive array and a null.
    w.byte(7);
    w.int32(5);
    w.byte(static_cast<std::uint8_t>(BinaryArrayType::Jagged));
    w.int32(1);
    w.int32(2);
    // The element type says "array of Int16", but the elements are still records, here a reference
    // and a null.
    w.byte(static_cast<std::uint8_t>(BinaryType::PrimitiveArray));
    w.byte(static_cast<std::uint8_t>(PrimitiveType::Int16));
    w.memberReference(3);
    w.nulls(1);
    w.messageEnd();

    std::string error;
    auto doc = decode(w.bytes(), &error);
    ASSERT_TRUE(doc) << error;
    const Object* objects = doc->find(1);
    ASSERT_EQ(objects->values.size(), 4u);
    EXPECT_EQ(doc->deref(objects->values[0])->text, "a");
    // A boxed true reads as the integer 1, so booleans and numbers share one accessor.
    EXPECT_EQ(objects->values[1].asInteger(), 1);
    EXPECT_TRUE(objects->values[2].isNull() && objects->values[3].isNull());
    EXPECT_EQ(doc->find(3)->values[0].asInteger(), -1);
    EXPECT_EQ(doc->find(3)->values[1].asInteger(), 2);
    const Object* rect = doc->find(4);
    ASSERT_EQ(rect->values.size(), 6u);
    // The two dimensions are stored flat, row after row, so the last element is at index 5 and
    // holds 5 * 10.
    EXPECT_EQ(rect->values[5].asInteger(), 50);
    EXPECT_EQ(rect->lowerBounds, (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(doc->deref(doc->find(5)->values[0]), doc->find(3));
}

TEST(NrbfReader, CyclesAreHeldWithoutRecursion) {
    Writer w;
    w.header(1);
    w.arraySingleObject(1, 2);
    // Object 1 is still being filled when its own id turns up. A reader that followed references
    // while decoding would never finish here.
    w.memberReference(1);  // the array holds itself
    w.memberReference(1);
    w.messageEnd();
    auto doc = decode(w.bytes());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->deref(doc->root()->values[0]), doc->root());
}

struct BadStream {
    const char* name;
    std::string bytes;
    // A fragment looked for inside the error text, so the case must fail for the expected cause
    // and not just fail somehow.
    const char* reason;
};

// Nests arrays of one element, each being the sole element of the one before. Depth 2 gives arrays
// 1 and 2 and the string 3. Nothing closes an array: its declared count is used up by the next
// record.
std::string deepNesting(int depth) {
    Writer w;
    w.header(1);
    for (int i = 0; i < depth; ++i) {
        w.arraySingleObject(i + 1, 1);
    }
    w.objectString(depth + 1, "leaf");
    w.messageEnd();
    return w.take();
}

std::vector<BadStream> badStreams() {
    std::vector<BadStream> cases;
    cases.push_back({"empty", "", "ends inside"});
    // The length is passed explicitly because the text contains zero bytes, which would otherwise
    // end it after two.
    cases.push_back(
        {"not a header", std::string("\x05\x01\x00\x00\x00", 5), "serialization header"});
    {
        Writer w;
        w.header(1);
        w.objectString(1, "x");
        cases.push_back({"no message end", w.take(), "ends inside"});
    }
    {
        Writer w;
        w.header(1);
        w.arraySingleObject(1, 1);
        w.memberReference(7);
        w.messageEnd();
        cases.push_back({"dangling reference", w.take(), "never defined"});
    }
    {
        Writer w;
        w.header(1);
        w.objectString(1, "x");
        w.objectString(1, "y");
        w.messageEnd();
        cases.push_back({"id defined twice", w.take(), "defined twice"});
    }
    {
        Writer w;
        w.header(9);
        w.objectString(1, "x");
        w.messageEnd();
        cases.push_back({"no root", w.take(), "root object"});
    }
    {
        Writer w;
        w.header(1);
        // A few bytes claim 2^30 elements and one null record fills them, so the stream's size
        // puts no bound on the memory asked for. The declared count itself has to be refused.
        w.arraySingleString(1, 1 << 30);
        w.nulls(1 << 30);
        w.messageEnd();
        cases.push_back({"huge null array", w.take(), "elements"});
    }
    {
        Writer w;
        w.header(1);
        w.arraySingleString(1, 3);
        w.nulls(4);
        w.messageEnd();
        cases.push_back({"null run past the end", w.take(), "past the end"});
    }
    {
        Writer w;
        w.header(1);
        // Claims 480,000 bytes of values, while a single end record follows.
        w.arraySinglePrimitive(1, 60000, PrimitiveType::Int64);
        w.messageEnd();
        cases.push_back({"primitive array longer than the stream", w.take(), "ends inside"});
    }
    {
        Writer w;
        w.header(1);
        w.byte(6);
        w.int32(1);
        // Each prefix byte carries seven bits, lowest group first: four times FF gives 28 set bits
        // and 07 adds three more.
        w.byte(0xFF);
        w.byte(0xFF);
        w.byte(0xFF);
        w.byte(0xFF);
        w.byte(0x07);  // 2^31 - 1 bytes
        w.messageEnd();
        cases.push_back({"huge string", w.take(), "over the limit"});
    }
    {
        Writer w;
        w.header(1);
        w.byte(6);
        w.int32(1);
        // Every 0x80 says another byte follows. Five bytes already cover 31 bits, so the sixth
        // must not be waited for.
        for (int i = 0; i < 6; ++i)
            w.byte(0x80);
        cases.push_back({"endless length prefix", w.take(), "31-bit"});
    }
    {
        Writer w;
        w.header(1);
        w.byte(1);  // ClassWithId with unknown metadata
        // Object 1 names itself as the source of its layout, which no earlier class record has
        // described.
        w.int32(1);
        w.int32(1);
        w.messageEnd();
        cases.push_back({"class metadata unknown", w.take(), "metadata"});
    }
    {
        Writer w;
        w.header(1);
        w.classWithMembersAndTypes(1, "C", {"a"}, {MemberType::primitiveOf(PrimitiveType::Int32)},
                                   4);
        w.int32(0);
        w.messageEnd();
        cases.push_back({"library never defined", w.take(), "library 4"});
    }
    {
        Writer w;
        w.header(1);
        w.byte(4);
        w.int32(1);
        w.lengthPrefixedString("C");
        // The stream stops right after the count, yet the expected reason is the count and not the
        // early end: it has to be checked before any name is read.
        w.int32(1 << 30);
        cases.push_back({"member count", w.take(), "member count"});
    }
    {
        Writer w;
        w.header(1);
        w.byte(21);  // MethodCall
        cases.push_back({"remoting call", w.take(), "MethodCall"});
    }
    {
        Writer w;
        w.header(1);
        w.arraySingleObject(1, 1);
        // The null completes the array, so 99 stands where the next top-level record would begin.
        w.nulls(1);
        w.byte(99);
        cases.push_back({"unknown record", w.take(), "type 99"});
    }
    {
        Writer w;
        // The header is written by hand to get major version 2. The fields are record type, root
        // id, header id, major and minor.
        w.byte(0);
        w.int32(1);
        w.int32(-1);
        w.int32(2);
        w.int32(0);
        w.messageEnd();
        cases.push_back({"other format version", w.take(), "version"});
    }
    cases.push_back({"nesting without bound", deepNesting(100000), "nested too deeply"});
    return cases;
}

TEST(NrbfReader, RejectsHostileAndBrokenStreamsWithAReason) {
    for (const auto& c : badStreams()) {
        std::string error;
        EXPECT_FALSE(decode(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(NrbfReader, TotalValueLimitBoundsManyModestArrays) {
    Writer w;
    w.header(1);
    // Each array passes the limit for a single array, and it is the running total that must stop
    // the decode: 100 * 60,000 is six million values from very few bytes.
    for (int i = 0; i < 100; ++i) {
        w.arraySingleString(i + 1, 60000);
        w.nulls(60000);
    }
    w.messageEnd();
    std::string error;
    EXPECT_FALSE(decode(w.bytes(), &error));
    EXPECT_NE(error.find("too many values"), std::string::npos) << error;
}

TEST(NrbfReader, LimitsAreTheCallers) {
    Limits small;
    small.maxBytes = 8;
    std::string error;
    // The header takes 17 bytes and the end record 0x0B one more, so 18 bytes meet a limit of 8.
    EXPECT_FALSE(decode(withHeader("\x0b"), &error, small));
    EXPECT_NE(error.find("over the limit"), std::string::npos);
    // The default depth has to admit ordinary nesting such as 20 levels while still refusing the
    // 100,000 above.
    EXPECT_TRUE(decode(deepNesting(20)));
    Limits shallow;
    shallow.maxDepth = 4;
    // Five arrays exceed a depth of 4. A null error pointer is allowed when the reason is not
    // wanted.
    EXPECT_FALSE(decode(deepNesting(5), nullptr, shallow));
}

}  // namespace
}  // namespace eng::nrbf
