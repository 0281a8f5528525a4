/*
 * Maps the grading's enums to texts through the given lookup. A custom class falls back to the
 * name it carries, and a value outside an enum's listed cases gives an empty text.
 */
#include "analysis/SeverityTexts.h"

#include "TextIds.h"

namespace orvalen {

QString SeverityBandName(const SeverityBand& band, const TextLookup& texts)
{
    switch (band.Standard) {
    case StandardClass::None: return texts(ids::SeverityClassNone);
    case StandardClass::Possible: return texts(ids::SeverityClassPossible);
    case StandardClass::Probable: return texts(ids::SeverityClassProbable);
    case StandardClass::Serious: return texts(ids::SeverityClassSerious);
    case StandardClass::Major: return texts(ids::SeverityClassMajor);
    // Custom breaks out to the band's own Name, so a custom table's classes read exactly as they
    // are stored.
    case StandardClass::Custom: break;
    }
    return band.Name;
}

QString CriteriaProblemText(CriteriaProblem problem, const TextLookup& texts)
{
    switch (problem) {
    // None breaks out to the empty text below, which callers can treat as no message to show.
    case CriteriaProblem::None: break;
    case CriteriaProblem::TooFewClasses: return texts(ids::CriteriaTooFewClasses);
    case CriteriaProblem::OutOfOrder: return texts(ids::CriteriaOutOfOrder);
    case CriteriaProblem::EmptyName: return texts(ids::CriteriaEmptyName);
    case CriteriaProblem::BadPriority: return texts(ids::CriteriaBadPriority);
    case CriteriaProblem::BadExponent: return texts(ids::CriteriaBadExponent);
    }
    return {};
}

QString CriteriaTableName(SeverityCriteria::Table table, const TextLookup& texts)
{
    switch (table) {
    case SeverityCriteria::Table::None: return texts(ids::CriteriaNone);
    case SeverityCriteria::Table::Similar: return texts(ids::CriteriaSimilar);
    case SeverityCriteria::Table::Ambient: return texts(ids::CriteriaAmbient);
    case SeverityCriteria::Table::Custom: return texts(ids::CriteriaCustom);
    }
    // Reached only by a table value outside the four listed ones.
    return {};
}

QString ReferenceKindText(SeverityCriteria::Reference kind, const TextLookup& texts)
{
    // Any kind other than Ambient reads as the similar-component text, so Similar and any further
    // kind share one text.
    return texts(kind == SeverityCriteria::Reference::Ambient ? ids::ReferenceAmbient : ids::ReferenceSimilar);
}

} // namespace orvalen
