/*
 * Logs each model request together with its method number m.
 */
#include "profile/ChainingServices.h"

#include "common/Placeholders.h"

void ReadDecoModelFile(int m) {
    PlaceholderCall("ReadDecoModelFile " + std::to_string(m));
}
