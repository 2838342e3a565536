/*
 * Ties a prop to a game object and keeps its model, trigger joint and rails in step with it. An
 * object gets its game object either through Init, from one that exists, or through LoadModel,
 * which makes one in the level scene. Rails are held twice, at rest and as placed, and the placed
 * copy is worked out afresh from the other one. SetShown puts the placed rails into the grind
 * manager or takes them out, and Update moves them only while the prop is shown.
 */
#include "game/world/world_object.h"

#include "engine/components/render/igraphic_component.h"
#include "engine/render/animation/ispline.h"
#include "engine/render/core/icore.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/idff.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/game_env.h"
#include "game/base/util/resources.h"
#include "game/physics/grind/grind_manager.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"
#include "game/world/objects/skitch_joint.h"

namespace zb_skateboarding {

CWorldObject::~CWorldObject() {
    // The environment or its grind manager may already be gone when the last props die, so both
    // are looked up with null as a possible answer.
    CGrindManager* grinds = FindEnv() ? Env().Find<CGrindManager>() : nullptr;
    if (grinds && m_pSplineLines) grinds->RemoveEdge(m_pSplineLines);
    IObjectSceneFile* scene = FindLevelScene();
    // A game object bound by Init stays in the scene; only one made by LoadModel is removed.
    if (scene && m_ownsGameObject) scene->RemoveObject(m_pGameObject);
}

bool CWorldObject::Init(IGameObject* gameObject) {
    const CObjectVariables variables(gameObject);
    variables.Read("startVisible", m_bStartVisible);
    // SetUpModel reads the object's variables and components through m_pGameObject, so it has to
    // be set before the base Init runs.
    SetGameObject(gameObject);
    if (const OrmoPtr<IClump> model = FindModel(gameObject)) SetUpModel(*model);
    if (!CSkateObject::Init(gameObject)) return false;

    if (m_pTriggerVolume && variables.Has("collisionJoint")) {
        m_pCollisionJoint = CreateObject<CSkitchJoint>();
        if (!m_pCollisionJoint->Init(variables.GetInt("collisionJoint"), *gameObject, *m_pTriggerVolume)) {
            // A joint that can't be set up is dropped, and Update then skips it. The prop itself
            // still counts as initialised.
            m_pCollisionJoint.Reset();
        }
        Refile();
    }
    if (const auto railFile = variables.FindString("MemberSpline")) LoadRails(*railFile);
    // Comes after LoadRails, since SetShown also places the rails and registers them. A prop that
    // is switched off here stays hidden even with startVisible set, until SetActive shows it.
    SetShown(m_bStartVisible && IsActive());
    return true;
}

void CWorldObject::SetUpModel(IClump& model) {
    std::vector<OrmoPtr<IDff>> pieces;
    for (const std::string& file : CObjectVariables(m_pGameObject).GetNumbered("dffpiece")) {
        pieces.push_back(LoadModelData(GetArtPath(file)));
    }
    // Merging swaps the model data, so it is done before the animation is started.
    MergeIntoModel(model, pieces);
    model.SetLoopCount(kLoopForever);
    model.Run();
    CheckAnimations();
}

void CWorldObject::MergeIntoModel(IClump& model, std::span<const OrmoPtr<IDff>> pieces) {
    if (pieces.empty()) return;
    ICore& core = *Env().GetCore();
    const OrmoPtr<IDffSeq> models = core.CreateDffSeq();
    // A copy, because merging changes the first model, and the cache may still hand that one's shape to others.
    if (const OrmoPtr<IDff> own = model.GetDff()) models->Append(QueryPtr<IDff>(own->Clone(kCloneShared)));
    for (const OrmoPtr<IDff>& piece : pieces) models->Append(piece);

    // The new model data brings a new frame and new atomics, which the component has to hang up and file afresh.
    const OrmoPtr<IClump> keepAlive = &model;
    const auto graphic = m_pGameObject->GetComponent<IGraphicComponent>();
    // The component lets go of the model while its data is swapped, and keepAlive holds the model
    // through that gap.
    graphic->SetGraphic(nullptr);
    model.SetDff(core.MergeDffs(models));
    graphic->SetGraphic(&model);
    // Hanging up the model must not make a hidden object appear in the world.
    if (!m_pGameObject->IsVisible()) graphic->RemoveFromWorld();
}

void CWorldObject::LoadRails(std::string_view fileName) {
    const OrmoPtr<ISpline> spline = LoadTyped<ISpline>(GetArtPath(fileName), "an ISpline");
    // Each list is built separately from the spline, so transforming one leaves the other at rest.
    // Neither is known to the grind manager until SetShown.
    for (OrmoPtr<CGrindLineList>* rails : {&m_pSplineRest, &m_pSplineLines}) {
        *rails = CreateObject<CGrindLineList>();
        (*rails)->BuildFromSpline(*spline);
        (*rails)->SetNameFromFile(fileName);
    }
}

void CWorldObject::MoveRails() {
    // Starting from the rest copy keeps the moves from adding up. For a prop that stands unrotated
    // at x = 10, a rail point at x = 1 lands on 11 every time; transforming the placed copy again
    // would give 21.
    m_pSplineLines->CopyFrom(*m_pSplineRest);
    m_pSplineLines->Transform(GetPlacement());
}

void CWorldObject::Update(float) {
    if (m_pCollisionJoint) m_pCollisionJoint->Refresh();
    // Hidden rails can be left behind, because SetShown moves them before it registers them again.
    if (m_pSplineLines && m_bShown) MoveRails();
}

void CWorldObject::SetActive(bool on) {
    if (on == IsActive()) return;
    // Switching off hides in every case, but switching on shows only a prop with startVisible. One
    // without it gets its trigger back and stays unseen.
    if (!on || m_bStartVisible) SetShown(on);
    EnableTrigger(on);
    CSkateObject::SetActive(on);
}

void CWorldObject::SetShown(bool on) {
    CSkateObject::SetShown(on);
    CGrindManager* grinds = Env().Find<CGrindManager>();
    if (!m_pSplineLines || !grinds) return;
    if (!on) return grinds->RemoveEdge(m_pSplineLines);

    // The rails are placed first, so that the manager and the tree receive them where the object
    // is now.
    MoveRails();
    grinds->AddEdge(m_pSplineLines);
    if (CQuadTree* tree = Env().Find<CQuadTree>()) m_pSplineLines->InsertInTree(*tree);
}

bool CWorldObject::LoadModel(std::string_view name, std::string_view fileName, const CVector3& position) {
    IObjectSceneFile* scene = FindLevelScene();
    // Without a level scene nothing has been changed yet, and the object is still unbound.
    if (!scene) return false;
    SetGameObject(scene->CreateObject(name));
    m_ownsGameObject = true;

    m_pModel = Env().GetCore()->CreateClump();
    m_pModel->SetDff(LoadModelData(GetArtPath(fileName)));
    // Follows SetDff, because new model data brings a new frame and a position given to the old
    // one would be lost.
    m_pModel->GetFrame()->Translate(position, kCombineReplace);
    m_pGameObject->AddComponent<IGraphicComponent>()->SetGraphic(m_pModel);
    scene->AddObject(m_pGameObject);
    SetShown(true);
    return true;
}

}  // namespace zb_skateboarding
