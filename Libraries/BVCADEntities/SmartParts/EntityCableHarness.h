#pragma once

#include "BVCADEntities/SmartParts/EntitySmartPart.h"

/// Cables between named knots. It has facets but no shape: each segment is a cylinder with round ends.
///
///     <Harness>
///       <Knots> <Knot ID="A" X="0" Y="0" Z="0"/> <Knot ID="B" X="10" Y="0" Z="0"/> </Knots>
///       <Segments> <Segment Knot1ID="A" Knot2ID="B"/> </Segments>
///     </Harness>
///
/// A "Cable radius" of 0 stands for a hundredth of the total length.
class BV_CAD_ENTITIES_EXPORT EntityCableHarness : public EntitySmartPart {
public:
    BV_ENTITY_CLASS(EntityCableHarness);
    explicit EntityCableHarness(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                ModelState* modelState = nullptr);

    /// Replaces the facets. What is wrong with the description is told to the user and kept in the facets' errors.
    void updatePart() override;

protected:
    void createPartProperties() override { addPartProperty("Cable radius", "0"); }
};
