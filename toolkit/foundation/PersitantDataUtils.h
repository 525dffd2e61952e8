#pragma once
// PersitantDataUtils: one record kept as one compact JSON text in a file under the
// persistent data folder. Members follow the record's reflected fields in declaration
// order; on reading, members the record lacks keep their defaults and unknown members are
// ignored. A file that exists but cannot be read or parsed (larger than kLimits.maxBytes or
// nested deeper than kLimits.maxDepth included) is moved aside ("<file>.corrupt-<time>",
// logged) so that a fresh record never overwrites it. Writes are atomic: a failed write
// leaves the previous file intact, and the temporary files of writes a crash cut short
// ("<file>.tmp-<pid>") are removed when the file is next loaded. Nothing here throws.
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/JsonLimits.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeInfo.h"

namespace Tessel {

class PersitantDataUtils {
public:
    // A saved record is a few kilobytes; the size is checked before the file is read.
    static constexpr engine::JsonLimits kLimits{.maxBytes = size_t(1) << 20, .maxDepth = 64};

    // The persistent data folder, "/", then subPath.
    static std::string GetFullPersitantPath(std::string_view subPath);

    // True and the record in obj on success; false and obj empty when the file is missing,
    // empty or unreadable (the last case logged as an error and the file moved aside).
    template <class T>
    static bool LoadData(std::string_view subPath, std::optional<T>& obj);
    // Writes obj, creating or replacing the file. A failure is logged as an error and
    // returned; the previous file is kept.
    template <class T>
    static bool SaveData(std::string_view subPath, const T& obj);
    // Deletes the file if it exists.
    static void RemoveData(std::string_view subPath);

    template <class T>
    static std::string ToJson(const T& obj);
    // Parses text as a T; on failure returns false with the reason (naming `file`) in error.
    template <class T>
    static bool FromJson(const std::string& text, T& obj, std::string_view file, std::string& error);

private:
    enum class ReadResult { Ok, Missing, Empty, Failed };
    static ReadResult ReadText(const std::string& fullPath, std::string& text);
    static bool ParseJson(const std::string& text, engine::Json& out, std::string_view file,
                          std::string& error);
    static void KeepUnreadable(const std::string& fullPath, const std::string& reason);
    static void RemoveStaleTemporaries(const std::string& fullPath);
    static bool WriteText(std::string_view subPath, const std::string& text);
};

template <class T>
std::string PersitantDataUtils::ToJson(const T& obj) {
    engine::Json json;
    engine::WriteContext ctx;
    engine::ValueTraits<T>::Write(obj, json, ctx);
    return json.dump();
}

template <class T>
bool PersitantDataUtils::FromJson(const std::string& text, T& obj, std::string_view file,
                                  std::string& error) {
    engine::Json json;
    if (!ParseJson(text, json, file, error)) return false;
    engine::ReadContext ctx;
    ctx.file = std::string(file);
    ctx.ignoreUnknownFields = true;
    T record{};
    if (!engine::ValueTraits<T>::Read(record, json, ctx)) {
        error = ctx.errors.empty() ? ctx.file + ": unreadable record" : ctx.errors.front();
        for (size_t i = 1; i < ctx.errors.size(); ++i) error += "; " + ctx.errors[i];
        return false;
    }
    obj = std::move(record);
    return true;
}

template <class T>
bool PersitantDataUtils::LoadData(std::string_view subPath, std::optional<T>& obj) {
    obj.reset();
    const std::string path = GetFullPersitantPath(subPath);
    RemoveStaleTemporaries(path);
    std::string text;
    if (ReadText(path, text) != ReadResult::Ok) return false;
    T record{};
    std::string error;
    if (!FromJson(text, record, path, error)) {
        KeepUnreadable(path, error);
        return false;
    }
    obj = std::move(record);
    return true;
}

template <class T>
bool PersitantDataUtils::SaveData(std::string_view subPath, const T& obj) {
    return WriteText(subPath, ToJson(obj));
}

}  // namespace Tessel
