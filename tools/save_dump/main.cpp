// save_dump FILE: prints the records of a save file, its object graph with every value, and the
// progress record the game would make of it (or why it would set the file aside).
#include <cstdio>
#include <iostream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/bounded_json.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/nrbf/reader.h"
#include "game/core/save_file.h"

namespace {

namespace nrbf = eng::nrbf;

// Written as a JSON string, so quotes and line breaks inside the text are escaped and the output
// keeps to one line.
std::string quoted(const std::string& s) {
    return eng::json::dumpSafe(nlohmann::json(s));
}

// The type decides which field of the value holds the number, so a new type with its own field
// needs a case here. UInt64 has one because its upper half does not fit a signed integer. Reals
// come out with six decimals: 0.5 prints as 0.500000.
std::string describePrimitive(const nrbf::Value& v) {
    std::string out = std::string(nrbf::primitiveTypeName(v.primitive)) + " ";
    switch (v.primitive) {
        case nrbf::PrimitiveType::Boolean:
            return out + (v.integer ? "true" : "false");
        case nrbf::PrimitiveType::Single:
        case nrbf::PrimitiveType::Double:
            return out + std::to_string(v.real);
        case nrbf::PrimitiveType::UInt64:
            return out + std::to_string(v.unsignedInteger);
        case nrbf::PrimitiveType::Decimal:
            return out + v.text;
        default:
            return out + std::to_string(v.integer);
    }
}

// Walks the object graph depth first: object() prints a heading and hands each member or element
// to value(), which calls object() again for a reference. One Printer stands for one walk, as it
// remembers the ids it has met. It keeps only a reference to the document, which must outlive it.
class Printer {
  public:
    explicit Printer(const nrbf::Document& doc) : doc_(doc) {}

    void object(std::int32_t id, int indent) {
        const nrbf::Object* o = doc_.find(id);
        const std::string pad(static_cast<size_t>(indent) * 2, ' ');
        if (!o) {
            std::cout << pad << "#" << id << " (undefined)\n";
            return;
        }
        // The id is recorded before the members are visited, so a cycle ends at a "see above"
        // line, and an object with several owners is printed in full once at most.
        if (!shown_.insert(id).second || indent > 24) {
            std::cout << pad << "#" << id << " (see above)\n";
            return;
        }
        switch (o->kind) {
            case nrbf::Object::Kind::String:
                std::cout << pad << "#" << id << " string " << quoted(o->text) << "\n";
                break;
            case nrbf::Object::Kind::Class: {
                const std::string lib = doc_.libraryOf(*o->layout);
                std::cout << pad << "#" << id << " " << o->layout->name
                          << (lib.empty() ? "" : " [" + lib + "]") << "\n";
                for (size_t i = 0; i < o->values.size(); ++i) {
                    // Names and values are parallel lists: the name at index i belongs to the
                    // value at index i.
                    value(o->layout->memberNames[i], o->values[i], indent + 1);
                }
                break;
            }
            case nrbf::Object::Kind::Array: {
                std::cout << pad << "#" << id << " array[";
                for (size_t i = 0; i < o->lengths.size(); ++i) {
                    // Every dimension is listed, as in array[2,3]; the elements below are numbered
                    // by their place in the flat list of values.
                    std::cout << (i ? "," : "") << o->lengths[i];
                }
                std::cout << "]\n";
                for (size_t i = 0; i < o->values.size(); ++i) {
                    size_t last = i;
                    // Folds neighbouring nulls into one line so that sparse arrays stay readable.
                    // For null, null, null, 5 it prints "[0..2] = null", and the loop goes on at
                    // 3. A lone null takes the ordinary path below.
                    while (o->values[i].isNull() && last + 1 < o->values.size() &&
                           o->values[last + 1].isNull()) {
                        ++last;
                    }
                    if (last > i) {
                        std::cout << pad << "  [" << i << ".." << last << "] = null\n";
                        i = last;
                        continue;
                    }
                    value("[" + std::to_string(i) + "]", o->values[i], indent + 1);
                }
                break;
            }
        }
    }

  private:
    void value(const std::string& name, const nrbf::Value& v, int indent) {
        const std::string pad(static_cast<size_t>(indent) * 2, ' ');
        if (v.isNull()) {
            std::cout << pad << name << " = null\n";
        } else if (v.isPrimitive()) {
            std::cout << pad << name << " = " << describePrimitive(v) << "\n";
        } else {
            std::cout << pad << name << " ->\n";
            // What is neither null nor primitive is followed by its id; an id the document lacks
            // shows as undefined.
            object(v.ref, indent + 1);
        }
    }

    const nrbf::Document& doc_;
    std::set<std::int32_t> shown_;
};

}  // namespace

// Works in stages and stops at the first that fails: read the bytes, decode the stream, decode the
// progress record. What earlier stages printed stays on the output, so a file with a sound stream
// but an unusable record still shows its graph.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_dump FILE\n");
        return 2;
    }
    eng::log::setStderrLevel(eng::log::Level::Error);
    const auto limits = striker::saveFile::Limits();
    // The same limits bound the read here and the decoding below, so an oversized file is turned
    // down before it is parsed.
    auto bytes = eng::files::readAll(argv[1], limits.maxBytes);
    if (!bytes) {
        std::fprintf(stderr, "cannot read %s (missing, unreadable or over %zu bytes)\n", argv[1],
                     limits.maxBytes);
        return 1;
    }
    std::string why;
    auto doc = nrbf::decode(*bytes, &why, limits);
    if (!doc) {
        std::cout << "not a valid MS-NRBF stream: " << why << "\n";
        return 1;
    }
    std::cout << "records (" << bytes->size() << " bytes):\n";
    for (const auto& r : doc->records) {
        std::cout << "  @" << r.offset << " " << nrbf::recordTypeName(r.type);
        if (r.type == nrbf::RecordType::BinaryLibrary) {
            std::cout << " #" << r.id << " " << quoted(doc->libraries.at(r.id));
        } else if (r.type == nrbf::RecordType::SerializedStreamHeader) {
            // In the header record the id names the root object, where the graph below starts.
            std::cout << " root #" << r.id;
        } else if (r.type != nrbf::RecordType::MessageEnd) {
            std::cout << " #" << r.id;
        }
        std::cout << "\n";
    }
    std::cout << "graph:\n";
    // Only objects reachable from the root appear here; others show up just in the record list
    // above.
    Printer(*doc).object(doc->rootId, 1);
    // Drops what was logged so far, so the repair lines at the end come from the decoding of the
    // progress record alone.
    eng::log::clearEntries();
    // Starts again from the raw bytes and does not use the document printed above.
    auto data = striker::saveFile::Decode(*bytes, &why);
    if (!data) {
        std::cout << "progress record: unusable (" << why << ")\n";
        return 1;
    }
    std::cout << "progress record:\n" << eng::json::dumpSafe(data->toJson(), 2) << "\n";
    for (const auto& e : eng::log::entries()) {
        std::cout << "repair: " << e.text << "\n";
    }
    // Repairs do not change the exit code: a record that could be decoded ends in 0.
    return 0;
}
