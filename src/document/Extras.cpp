#include "document/InspectionExtras.h"
#include "document/JsonWriter.h"
#include "document/ProjectExtras.h"

namespace orvalen {

bool operator==(const MeasurementTool& a, const MeasurementTool& b)
{
    return a.Kind == b.Kind && a.Name == b.Name && a.X == b.X && a.Y == b.Y && a.Width == b.Width
        && a.Height == b.Height && a.Unknown == b.Unknown;
}

bool operator==(const MeasurementReference& a, const MeasurementReference& b)
{
    return a.From == b.From && a.Number == b.Number;
}

bool operator==(const InspectionExtras& a, const InspectionExtras& b)
{
    return a.Tools == b.Tools && a.Reference == b.Reference && a.Emissivity == b.Emissivity
        && a.ReflectedTemperature == b.ReflectedTemperature && a.Palette == b.Palette && a.Unknown == b.Unknown;
}

bool operator==(const SharedScale& a, const SharedScale& b)
{
    return a.Use == b.Use && a.Low == b.Low && a.High == b.High;
}

bool operator==(const ProjectExtras& a, const ProjectExtras& b)
{
    return a.Scale == b.Scale && a.ShowColourScale == b.ShowColourScale && a.Unknown == b.Unknown
        && a.BlockUnknown == b.BlockUnknown;
}

} // namespace orvalen
