// The notes text of a vehicle, keyed by the vehicle's id.
#ifndef DABRIK_VEHICLENOTES_H
#define DABRIK_VEHICLENOTES_H

#include "dabrik/NotesRecord.h"

class VehicleNotes : public NotesRecord<VehicleNotes> {
public:
    static constexpr const char *TableName = "vehiclenotes";
};

#endif
