#pragma once
// Where an edit box's Insert Variable finds the open project's variable names when the box has
// none of its own. The design environment installs a source by scope; without one the box offers
// only its own names.
#include "foundation/scoped_service.h"

#include <string>
#include <vector>

class IVariableNameSource {
public:
    virtual ~IVariableNameSource() = default;
    // Adds the names; adds none when there is no project.
    virtual void GetVariableNames(std::vector<std::string>& names) = 0;
};

// The source in force, or null.
IVariableNameSource* VariableNameSource();
// Installs the source (nullptr: none). The caller keeps ownership.
void SetVariableNameSource(IVariableNameSource* source);

template <>
struct ServiceSeam<IVariableNameSource> {
    static IVariableNameSource* Installed() { return VariableNameSource(); }
    static void Install(IVariableNameSource* service) { SetVariableNameSource(service); }
};
