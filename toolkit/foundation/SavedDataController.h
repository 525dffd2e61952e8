#pragma once
// SavedDataController<T>: owns one saved record of type T (a reflected plain record), kept
// in the file dataPath under the persistent data folder. The record is loaded on first
// access; when the file is missing or unreadable a fresh record (T's defaults, then
// FillInitialData) is made and written at once. Saving is explicit (SaveData); nothing is
// saved at pause or quit. The game derives its own controller.
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "toolkit/foundation/PersitantDataUtils.h"

namespace Tessel {

template <class T>
class SavedDataController : public engine::Component {
public:
    engine::Event<> onStoredPlayerDataUpdated;  // raised at the start of every save
    std::string dataPath;                       // relative to the persistent data folder

    template <class R>
    static void Reflect(R& r) {
        r.Field("onStoredPlayerDataUpdated", &SavedDataController::onStoredPlayerDataUpdated);
        r.Field("dataPath", &SavedDataController::dataPath);
    }

    // The record, loaded (or created) on first access. Valid for the controller's life.
    T& SavedData() {
        if (!savedData) LoadData();
        return *savedData;
    }

    // Writes the current record (loading it first if it was never read).
    void SaveData() {
        try {
            onStoredPlayerDataUpdated.Invoke();
        } catch (const std::exception& e) {
            engine::Log::Error(
                "SavedDataController.SaveData: a listener of onStoredPlayerDataUpdated threw: " +
                std::string(e.what()));
        } catch (...) {
            engine::Log::Error("SavedDataController.SaveData: a listener of onStoredPlayerDataUpdated threw");
        }
        PersitantDataUtils::SaveData(dataPath, SavedData());
    }

    // Replaces the record by a fresh initial one and writes it.
    void ResetData() {
        savedData = GetInitialData();
        SaveData();
    }

protected:
    // Puts the starting values into a freshly constructed record.
    virtual void FillInitialData(T& initialData) = 0;

private:
    void LoadData() {
        std::optional<T> loaded;
        if (PersitantDataUtils::LoadData(dataPath, loaded)) {
            savedData = std::move(loaded);
            return;
        }
        savedData = GetInitialData();
        SaveData();
    }

    T GetInitialData() {
        T initial{};
        FillInitialData(initial);
        return initial;
    }

    std::optional<T> savedData;
};

}  // namespace Tessel
