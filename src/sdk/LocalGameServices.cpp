/*
 * Answers sign-in and saved-game requests through the queue, with the snapshots in one database
 * table. A request fixes any failure at the moment it is made, then posts work that reads or
 * writes the store when the queue delivers it. Open hands out metadata with the stored revision,
 * Read and Commit accept only metadata marked open, and Commit compares that revision with the
 * stored one to settle conflicts. Activation and then a delivered sign-in must come before
 * saved-game requests.
 */
#include "sdk/LocalGameServices.h"

#include <utility>

#include "engine/Log.h"

namespace sdk {

namespace {

// The snapshots of every player, one row per player and name. The content is bound as text of the exact
// bytes and stored as a blob (CAST keeps every byte, NULs included); it reads back through the text column
// accessor, which hands a blob's bytes out unchanged.
constexpr std::string_view kSnapshotTable = R"sql(
CREATE TABLE IF NOT EXISTS game_services_snapshots (
    player_id         TEXT NOT NULL,
    filename          TEXT NOT NULL,
    content           BLOB NOT NULL,
    played_time_ticks INTEGER NOT NULL,
    revision          INTEGER NOT NULL,
    PRIMARY KEY (player_id, filename)
);
)sql";

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    // An empty view still needs a real pointer: SQLite binds a null pointer as NULL.
    return bytes.empty() ? std::string_view("", 0)
                         : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

LocalGameServices::LocalGameServices(ServiceQueue& queue, ServicesDatabase& database, std::string playerId)
    : queue_(queue), database_(database), playerId_(std::move(playerId)) {
    // Execute is skipped on a closed database. The result is kept for the life of the object, so a
    // database opened later is not picked up and Find and Commit go on failing.
    storeReady_ = database_.IsOpen() && database_.Execute(kSnapshotTable);
    if (!storeReady_) {
        engine::Log::Error("Game services: the snapshot store is not available; saved games will fail.");
    }
}

void LocalGameServices::Activate() {
    activated_ = true;
    DebugLog("activated as the social platform");
}

void LocalGameServices::DebugLog(const std::string& line) const {
    if (debugLog_) {
        engine::Log::Info("Game services: " + line);
    }
}

// The answer is chosen now but signedIn_ changes only at delivery, so a saved-game request made in
// between still gets AuthenticationError. A failed or cancelled attempt leaves an earlier sign-in
// standing.
void LocalGameServices::Authenticate(SignInCallback callback) {
    DebugLog("sign-in requested");
    if (!control_.Answers()) {
        return;
    }
    SignInStatus status = SignInStatus::Success;
    if (!activated_ || control_.FailureText()) {
        status = SignInStatus::InternalError;
    } else if (signInCanceled_) {
        status = SignInStatus::Canceled;
    }
    queue_.Post(lifeToken_, [this, status, callback = std::move(callback)] {
        if (status == SignInStatus::Success) {
            signedIn_ = true;
        }
        DebugLog(status == SignInStatus::Success ? "signed in" : "sign-in failed");
        if (callback) {
            callback(status);
        }
    });
}

// The service mode is looked at before the player's state: an offline request from a player who is
// not signed in gets TimeoutError, not AuthenticationError.
std::optional<SavedGameRequestStatus> LocalGameServices::RequestFailure() const {
    switch (control_.Mode()) {
        case ServiceMode::Fail:
            return SavedGameRequestStatus::InternalError;
        case ServiceMode::Offline:
            return SavedGameRequestStatus::TimeoutError;
        case ServiceMode::Succeed:
        case ServiceMode::TimeOut:
            break;
    }
    if (!activated_ || !signedIn_) {
        return SavedGameRequestStatus::AuthenticationError;
    }
    return std::nullopt;
}

void LocalGameServices::OpenWithAutomaticConflictResolution(const std::string& filename,
                                                            OpenCallback callback) {
    DebugLog("open snapshot \"" + filename + "\"");
    if (!control_.Answers()) {
        return;
    }
    // RequestFailure() runs in the capture list, thus at the request, while Open runs at delivery.
    // A mode change or sign-in after the request does not alter a failure already fixed, but a
    // commit delivered earlier is seen by Open.
    queue_.Post(lifeToken_, [this, filename, failure = RequestFailure(), callback = std::move(callback)] {
        SavedGameMetadata metadata;
        const SavedGameRequestStatus status = failure ? *failure : Open(filename, metadata);
        if (callback) {
            callback(status, metadata);
        }
    });
}

void LocalGameServices::ReadBinaryData(const SavedGameMetadata& metadata, ReadCallback callback) {
    DebugLog("read snapshot \"" + metadata.filename + "\"");
    if (!control_.Answers()) {
        return;
    }
    queue_.Post(lifeToken_, [this, metadata, failure = RequestFailure(), callback = std::move(callback)] {
        std::vector<std::uint8_t> content;
        const SavedGameRequestStatus status = failure ? *failure : Read(metadata, content);
        if (callback) {
            callback(status, content);
        }
    });
}

void LocalGameServices::CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                                     std::vector<std::uint8_t> content, CommitCallback callback) {
    DebugLog("commit snapshot \"" + metadata.filename + "\" (" + std::to_string(content.size()) + " bytes)");
    if (!control_.Answers()) {
        return;
    }
    queue_.Post(lifeToken_, [this, metadata, update, content = std::move(content), failure = RequestFailure(),
                             callback = std::move(callback)] {
        SavedGameMetadata kept;
        const SavedGameRequestStatus status = failure ? *failure : Commit(metadata, update, content, kept);
        if (callback) {
            callback(status, kept);
        }
    });
}

// A snapshot that was never written opens successfully and creates no row; the metadata then keeps
// its default revision, and Commit takes a missing row as revision 0.
SavedGameRequestStatus LocalGameServices::Open(const std::string& filename,
                                               SavedGameMetadata& metadata) const {
    if (!ValidFilename(filename)) {
        return SavedGameRequestStatus::BadInputError;
    }
    std::optional<StoredSnapshot> stored;
    if (!Find(filename, stored)) {
        return SavedGameRequestStatus::InternalError;
    }
    metadata.filename = filename;
    metadata.isOpen = true;
    if (stored) {
        metadata.totalTimePlayed = engine::TimeSpan::FromTicks(stored->playedTimeTicks);
        metadata.revision = stored->revision;
    }
    return SavedGameRequestStatus::Success;
}

// Only the name and the open flag of the metadata count here. Its revision is not compared, so the
// content may be newer than the open that produced it. A missing row gives Success with empty
// content.
SavedGameRequestStatus LocalGameServices::Read(const SavedGameMetadata& metadata,
                                               std::vector<std::uint8_t>& content) const {
    if (!metadata.isOpen || !ValidFilename(metadata.filename)) {
        return SavedGameRequestStatus::BadInputError;
    }
    std::optional<StoredSnapshot> stored;
    if (!Find(metadata.filename, stored)) {
        return SavedGameRequestStatus::InternalError;
    }
    if (stored) {
        content = std::move(stored->content);
    }
    return SavedGameRequestStatus::Success;
}

// Suppose two devices open at revision 3 and the first commits, making it 4 with 500 ticks played.
// The second still holds 3, a conflict: with 400 or 500 ticks the stored version stays and the
// answer carries revision 4; with 600 the new content becomes revision 5. Without a conflict the
// played times are not compared, so a shorter one may replace a longer one.
SavedGameRequestStatus LocalGameServices::Commit(const SavedGameMetadata& metadata,
                                                 const SavedGameMetadataUpdate& update,
                                                 const std::vector<std::uint8_t>& content,
                                                 SavedGameMetadata& kept) {
    if (!metadata.isOpen || !ValidFilename(metadata.filename) || content.size() > kMaxContentBytes ||
        update.playedTime < engine::TimeSpan::Zero) {
        return SavedGameRequestStatus::BadInputError;
    }
    // The transaction spans the read of the revision and the write that depends on it. Each exit
    // past this point must end it, because SQLite refuses a BEGIN inside an open transaction.
    if (!storeReady_ || !database_.Execute("BEGIN;")) {
        return SavedGameRequestStatus::InternalError;
    }
    std::optional<StoredSnapshot> stored;
    if (!Find(metadata.filename, stored)) {
        database_.Execute("ROLLBACK;");
        return SavedGameRequestStatus::InternalError;
    }
    const std::int64_t storedRevision = stored ? stored->revision : 0;
    // Any difference counts, not only an older revision. If the row is missing and the metadata
    // carries, say, revision 2, this is a conflict with nothing to keep, and the content is
    // written as revision 1.
    const bool conflict = storedRevision != metadata.revision;
    // On a conflict the longer played time wins; the stored version stays on a tie.
    const bool keepStored = conflict && stored && stored->playedTimeTicks >= update.playedTime.Ticks();
    kept.filename = metadata.filename;
    // Closed again, so the metadata given back is refused by Read and Commit until the snapshot is
    // opened anew.
    kept.isOpen = false;
    if (keepStored) {
        database_.Execute("ROLLBACK;");
        DebugLog("conflict on \"" + metadata.filename + "\": the stored version has the longer played time");
        kept.totalTimePlayed = engine::TimeSpan::FromTicks(stored->playedTimeTicks);
        kept.revision = storedRevision;
        // Success even though the caller's content was dropped; the played time and revision in
        // `kept` describe the version that stayed.
        return SavedGameRequestStatus::Success;
    }
    if (conflict) {
        DebugLog("conflict on \"" + metadata.filename +
                 "\": the committed version has the longer played time");
    }
    const std::int64_t revision = storedRevision + 1;
    if (!Store(metadata.filename, content, update.playedTime.Ticks(), revision) ||
        !database_.Execute("COMMIT;")) {
        database_.Execute("ROLLBACK;");
        return SavedGameRequestStatus::InternalError;
    }
    kept.totalTimePlayed = update.playedTime;
    kept.revision = revision;
    return SavedGameRequestStatus::Success;
}

// Two results are kept apart: true with an empty snapshot means no such row, false means the store
// failed. Merging them would let Commit treat an unreadable snapshot as new and overwrite it.
bool LocalGameServices::Find(const std::string& filename, std::optional<StoredSnapshot>& snapshot) const {
    snapshot.reset();
    if (!storeReady_) {
        return false;
    }
    SqlStatement select = database_.Prepare(
        "SELECT content, played_time_ticks, revision FROM game_services_snapshots WHERE player_id = ?1 AND "
        "filename = ?2;");
    select.Bind(1, playerId_).Bind(2, filename);
    switch (select.Step()) {
        case SqlStatement::StepResult::Done:
            return true;
        case SqlStatement::StepResult::Error:
            engine::Log::Error("Game services: could not read a snapshot: " + select.ErrorMessage());
            return false;
        case SqlStatement::StepResult::Row:
            break;
    }
    const std::string content = select.ColumnText(0);
    snapshot.emplace();
    snapshot->content.assign(content.begin(), content.end());
    snapshot->playedTimeTicks = select.ColumnInt64(1);
    snapshot->revision = select.ColumnInt64(2);
    return true;
}

// Opens no transaction of its own and relies on Commit's. The primary key turns a second write of
// the same player and name into an update of the one row.
bool LocalGameServices::Store(const std::string& filename, const std::vector<std::uint8_t>& content,
                              std::int64_t playedTicks, std::int64_t revision) {
    SqlStatement upsert = database_.Prepare(
        "INSERT INTO game_services_snapshots (player_id, filename, content, played_time_ticks, revision) "
        "VALUES (?1, ?2, CAST(?3 AS BLOB), ?4, ?5) ON CONFLICT (player_id, filename) DO UPDATE SET content = "
        "excluded.content, played_time_ticks = excluded.played_time_ticks, revision = excluded.revision;");
    upsert.Bind(1, playerId_)
        .Bind(2, filename)
        .Bind(3, AsText(content))
        .Bind(4, playedTicks)
        .Bind(5, revision);
    return upsert.Run();
}

// Lengths count bytes, and the explicit ranges do not depend on the locale: "save-1.bin" passes,
// "my save" fails at the space, and a UTF-8 letter outside ASCII fails at its first byte.
bool LocalGameServices::ValidFilename(const std::string& filename) {
    if (filename.empty() || filename.size() > kMaxFilenameLength) {
        return false;
    }
    for (const char c : filename) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '.' && c != '_' && c != '~') {
            return false;
        }
    }
    return true;
}

}  // namespace sdk
