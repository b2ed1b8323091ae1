/*
 * Turns a path into a normalised handle and forwards each operation to the connection with that
 * path. Constructor and Child both go through Join, which rebuilds paths from Segments, so path_
 * never has leading, trailing or doubled slashes. Key and operator== rely on that form.
 */
#include "sdk/DatabaseReference.h"

#include <utility>

#include "sdk/RealtimeDbConnection.h"

namespace sdk {

DatabaseReference::DatabaseReference(RealtimeDbConnection& database, std::string_view path)
    : database_(&database), path_(Join("", path)) {}

std::string DatabaseReference::Key() const {
    const std::size_t slash = path_.rfind('/');
    // "a/b" gives "b"; a path without a slash is itself the key, which also covers the root's "".
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

DatabaseReference DatabaseReference::Child(std::string_view pathOrKey) const {
    return DatabaseReference(*database_, Join(path_, pathOrKey));
}

DatabaseReference DatabaseReference::Root() const {
    return DatabaseReference(*database_, "");
}

void DatabaseReference::GetValue(ReadCallback callback) const {
    // No child key means no requested ordering, unlike GetValueOrderedByChild, which shares the
    // same Read.
    database_->Read(path_, std::nullopt, std::move(callback));
}

void DatabaseReference::GetValueOrderedByChild(std::string childKey, ReadCallback callback) const {
    database_->Read(path_, std::move(childKey), std::move(callback));
}

void DatabaseReference::SetValue(DbValue value, WriteCallback callback) const {
    database_->Set(path_, std::move(value), std::move(callback));
}

void DatabaseReference::UpdateChildren(DbValue::Map children, WriteCallback callback) const {
    database_->Update(path_, std::move(children), std::move(callback));
}

engine::Connection DatabaseReference::ValueChanged(ValueChangedHandler handler) const {
    return database_->Watch(path_, std::move(handler));
}

std::optional<std::string> DatabaseReference::KeyError(std::string_view key) {
    if (key.empty()) {
        return std::string("A database key must not be empty.");
    }
    if (key.find_first_of(kForbiddenKeyCharacters) != std::string_view::npos) {
        return "The database key \"" + std::string(key) +
               "\" is not allowed: keys must not contain \".\", \"#\", \"$\", \"[\", \"]\" or \"/\".";
    }
    return std::nullopt;
}

std::vector<std::string> DatabaseReference::Segments(std::string_view path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    // Each turn takes the text up to the next slash and skips it when empty. For "a//b/" start
    // goes 0, 2, 3, 5, 6 and yields "a" and "b"; at 5 the rest is empty, and 6 ends the loop.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) {
            segments.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return segments;
}

std::string DatabaseReference::Join(std::string_view path, std::string_view childPath) {
    std::string joined;
    // Both parts are split the same way, so Join("a/", "/b//c") gives "a/b/c", and an empty part
    // adds nothing.
    for (std::string_view part : {path, childPath}) {
        for (const std::string& segment : Segments(part)) {
            if (!joined.empty()) {
                joined += '/';
            }
            joined += segment;
        }
    }
    return joined;
}

}  // namespace sdk
