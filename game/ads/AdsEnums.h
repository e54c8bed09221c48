// Names shared by the advertising code and the mediation service: the two formats, the state of
// the consent dialog the service reports, and its error codes (logged by name).
#pragma once

#include "engine/core/Enum.h"

namespace Game::Ads {

#define HATCHLING_EADFORMAT(X) X(Interstitial, 0) X(Rewarded, 1)
HATCHLING_ENUM(EAdFormat, HATCHLING_EADFORMAT)

#define HATCHLING_ECONSENTDIALOGSTATE(X) X(Unknown, 0) X(Applies, 1) X(DoesNotApply, 2)
HATCHLING_ENUM(EConsentDialogState, HATCHLING_ECONSENTDIALOGSTATE)

#define HATCHLING_EADERRORCODE(X)                                                                            \
    X(NoFill, 0)                                                                                             \
    X(NoNetwork, 1)                                                                                          \
    X(NetworkError, 2)                                                                                       \
    X(InvalidAdUnit, 3) X(NotInitialized, 4) X(AdNotReady, 5) X(AlreadyShowing, 6) X(DisplayFailed, 7)
HATCHLING_ENUM(EAdErrorCode, HATCHLING_EADERRORCODE)

// The analytics name of a format.
inline const char* AdTypeName(EAdFormat format) {
    return format == EAdFormat::Interstitial ? "interstitial" : "rewarded";
}

} // namespace Game::Ads
