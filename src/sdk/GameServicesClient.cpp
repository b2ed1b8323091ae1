/*
 * Maps each saved-game request status to a fixed text; the returned views point at string
 * literals, so they stay valid for the whole run.
 */
#include "sdk/GameServicesClient.h"

namespace sdk {

std::string_view SavedGameRequestStatusName(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success:
            return "Success";
        case SavedGameRequestStatus::TimeoutError:
            return "TimeoutError";
        case SavedGameRequestStatus::InternalError:
            return "InternalError";
        case SavedGameRequestStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError:
            return "BadInputError";
    }
    // Reached only by a value outside the listed enumerators.
    return "UnknownStatus";
}

}  // namespace sdk
