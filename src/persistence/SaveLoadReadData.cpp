// SaveLoad's decoding of a save record: the bytes of a save file or of the cloud snapshot into a record.

#include <exception>
#include <string>

#include "engine/Log.h"
#include "persistence/NrbfReader.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataCodec.h"
#include "persistence/SaveLoad.h"

namespace game {

std::unique_ptr<PlayerData> SaveLoad::ReadData(std::span<const std::uint8_t> loadedData) {
    engine::Log::Info("Reading save data");
    if (loadedData.empty()) {
        return nullptr;
    }
    std::string error;
    try {
        NrbfReadResult stream = NrbfReader::Read(loadedData);
        if (stream.graph) {
            std::unique_ptr<PlayerData> record = PlayerDataCodec::FromGraph(*stream.graph, error);
            if (record) {
                return record;
            }
        } else {
            error = std::move(stream.error);
        }
    } catch (const std::exception& failure) {
        // Decoding reports its failures as texts; what is left here is running out of memory.
        error = failure.what();
    }
    engine::Log::Info("Error reading save data. " + error);
    return nullptr;
}

}  // namespace game
