#pragma once

// The zone records belong to the in-app messages; the store's models read them from there.
#include "ims/model/IMSInteractionZone.h"
