#pragma once
// The save file's byte form: one SaveData graph in MS-NRBF, laid out record for record as the
// reference serializer lays it out, and read back from any graph the format allows.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/nrbf/reader.h"
#include "game/core/save_data.h"

#ifndef STRIKER_SAVE_LIBRARY
#define STRIKER_SAVE_LIBRARY "SlingshotStriker"
#endif

namespace striker::saveFile {

// The code library that owns SaveData and PrizeTicket, in assembly-qualified form.
inline constexpr std::string_view kGameLibrary =
    STRIKER_SAVE_LIBRARY ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string StringListType();
std::string TicketListType();

// Caps for reading a save file; far above anything the game writes.
eng::nrbf::Limits Limits();

std::string Encode(const SaveData& data);

// The record in `bytes`, with values that would break the game repaired (each repair logged);
// nullopt with the reason when the bytes are not a SaveData graph.
std::optional<SaveData> Decode(std::string_view bytes, std::string* error = nullptr);

// Capacity of a list grown by appending `size` entries one by one (0, 4, 8, 16, ...).
int ListCapacity(int size);

}  // namespace striker::saveFile
