// SaveLoad's decoding of a save record: the bytes of a save file or of the cloud snapshot into a record,
// with the numbers that are not finite repaired where they enter.

#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Main.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "persistence/LocalDataManager.h"
#include "persistence/NrbfReader.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataCodec.h"
#include "persistence/SaveLoad.h"

namespace game {
namespace {

// Numbers that are not finite (NaN, infinities) become 0 in every floating-point member and array; the
// cash balance takes the values the game itself gives such a balance.
class NonFiniteRepair {
public:
    template <class T>
    void Value(std::string_view name, T& field) {
        if constexpr (std::is_floating_point_v<T>) {
            Repair(std::string(name), field);
        }
    }
    template <class T>
    void Array(std::string_view name, std::optional<std::vector<T>>& entries) {
        if constexpr (std::is_floating_point_v<T>) {
            if (entries) {
                for (std::size_t i = 0; i < entries->size(); ++i) {
                    Repair(std::string(name) + "[" + std::to_string(i) + "]", (*entries)[i]);
                }
            }
        }
    }
    template <class T>
    void List(std::string_view, T&) {}
    template <class T>
    void Record(std::string_view, T&) {}

    bool repaired = false;

private:
    template <class T>
    void Repair(const std::string& name, T& value) {
        if (std::isfinite(value)) {
            return;
        }
        T replacement{0};
        if constexpr (std::is_same_v<T, double>) {
            if (name == "cash") {
                // The balance takes the game's own values: its start after a not-a-number balance, or its
                // cap.
                replacement = std::isnan(value) ? Main::kCashAfterNaN : value > 0 ? Main::kCashCap : 0.0;
            }
        }
        engine::Log::Warning("The save holds " + name + " = " +
                             engine::NumberFormat::ToString(static_cast<double>(value)) +
                             ", which is not a finite number; using " +
                             engine::NumberFormat::ToString(static_cast<double>(replacement)));
        value = replacement;
        repaired = true;
    }
};

}  // namespace

bool SaveLoad::RepairNonFinite(PlayerData& record) {
    NonFiniteRepair repair;
    PlayerData::VisitMembers(record, repair);
    return repair.repaired;
}

std::unique_ptr<PlayerData> SaveLoad::ReadData(std::span<const std::uint8_t> loadedData) {
    return DecodeSave(loadedData).record;
}

SaveLoad::DecodedSave SaveLoad::DecodeSave(std::span<const std::uint8_t> loadedData) {
    engine::Log::Info("Reading save data");
    DecodedSave decoded;
    if (loadedData.empty()) {
        return decoded;
    }
    std::string error;
    if (loadedData.size() > LocalDataManager::kMaxSaveFileBytes) {
        error = "the data is " + std::to_string(loadedData.size()) + " bytes long, more than any save";
    } else {
        try {
            NrbfReadResult stream = NrbfReader::Read(loadedData);
            if (stream.graph) {
                decoded.record = PlayerDataCodec::FromGraph(*stream.graph, error);
                if (decoded.record) {
                    decoded.lackingMembers =
                        LackingMembers(*stream.graph->root->AsClass(), decoded.record->versionNumber);
                    decoded.repaired = RepairNonFinite(*decoded.record);
                    return decoded;
                }
            } else {
                error = std::move(stream.error);
            }
        } catch (const std::exception& failure) {
            // Decoding reports its failures as texts; what is left here is running out of memory.
            decoded.record.reset();
            error = failure.what();
        }
    }
    engine::Log::Info("Error reading save data. " + error);
    return decoded;
}

}  // namespace game
