/*
 * After a start delay, each physics step may query navigation from player to destination and copy
 * the corners into a line renderer. The distance and reach settings decide whether the line is
 * drawn and shown. The checkpoint is read last, so a new one guides the line from the following
 * step.
 */
#include "scene_components/path_drawer.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/runtime/world.h"
#include "scene_components/check_points.h"

void PathDrawer::OnStart() {
    corners.reserve(engine::LineRenderer::kInitialCapacity);
    StartRoutine(Begin());
}

engine::Routine PathDrawer::Begin() {
    if (auto* line = GetComponent<engine::LineRenderer>()) {
        lineRenderer = line;
        // Set before the material is fetched below, so that the crawl acts on the material the
        // line really uses.
        if (pathMaterial) line->SetMaterial(pathMaterial);
        lineMaterial = line->material();
    }
    if (auto* own = GetComponent<CheckPoints>()) Checkpoints = own;
    co_await engine::WaitSeconds{kStartDelay};
    IsSarted = true;
}

void PathDrawer::UpdateDestination(engine::Ref<engine::Object> newDestination) {
    destination = newDestination;
}

bool PathDrawer::Far() const {
    const engine::Object* from = player.Get();
    const engine::Object* to = destination.Get();
    // With either end missing the answer is "near", which hides the line in distance mode.
    if (!from || !to) return false;
    return engine::Distance(from->transform().position(), to->transform().position()) >
           DistanceFactor;
}

void PathDrawer::ShowLine(bool shown) {
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(shown);
}

void PathDrawer::DrawPath() {
    engine::LineRenderer* line = lineRenderer.Get();
    const engine::Object* from = player.Get();
    const engine::Object* to = destination.Get();
    if (line && from && to) {
        const engine::Vector3 start = from->transform().position();
        if (engine::Navigation::CalculatePath(world(), start, to->transform().position(),
                                              engine::Navigation::kAllAreas, corners)) {
            // The line takes no more points than its capacity; corners past it are dropped.
            const int count = std::min(static_cast<int>(corners.size()), line->capacity());
            line->SetPositionCount(count);
            // Height comes from the player, not from the corners, so the line stays level even
            // where the path climbs.
            for (int i = 0; i < count; ++i)
                line->SetPosition(i, {corners[i].x, start.y + yOffset, corners[i].z});
        }
    }
    ofset -= kCrawlPerDrawing;
    if (lineMaterial) lineMaterial->mainTextureOffset = {ofset, 0};
}

void PathDrawer::OnPhysicsStep() {
    if (!IsSarted) return;
    if (UseDistanceFactor) {
        if (Far()) {
            DrawPath();
            ShowLine(true);
        } else {
            ShowLine(false);
        }
    } else {
        DrawPath();
    }
    // Runs after the block above, so a reached line is hidden again even if it was shown earlier
    // in this step.
    if (RemoveAfterReach) {
        if (IsReached) {
            ShowLine(false);
        } else if (UseDistanceFactor) {
            if (Far()) {
                DrawPath();
                ShowLine(true);
            } else {
                ShowLine(false);
                // Nothing here clears the flag, so the line stays hidden when the player walks
                // away again.
                IsReached = true;
            }
        }
    }
    // A valid checkpoint overwrites any destination set through UpdateDestination; a number
    // outside the list leaves it alone.
    if (const CheckPoints* cps = Checkpoints.Get()) {
        if (cps->CP_Num >= 0 && cps->CP_Num < static_cast<int>(cps->Cp.size()))
            destination = cps->Cp[cps->CP_Num];
    }
}

void PathDrawer::Describe(engine::TypeBuilder<PathDrawer>& b) {
    REELCRAFT_FIELD(b, player);
    REELCRAFT_FIELD(b, destination);
    REELCRAFT_FIELD(b, pathMaterial);
    REELCRAFT_FIELD(b, yOffset);
    REELCRAFT_FIELD(b, DistanceFactor);
    REELCRAFT_FIELD(b, UseDistanceFactor);
    REELCRAFT_FIELD(b, RemoveAfterReach);
    REELCRAFT_FIELD(b, IsReached);
    REELCRAFT_FIELD(b, Checkpoints);
    b.State("IsSarted", &PathDrawer::IsSarted);
    b.State("ofset", &PathDrawer::ofset);
    b.State("lineRenderer", &PathDrawer::lineRenderer);
    b.Operation("UpdateDestination", &PathDrawer::UpdateDestination);
}
