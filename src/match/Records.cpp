// Construction and set-up of the match records: World, Player, Keeper and Game.
#include "match/Game.h"

World::World() {
    ballPos = new Vector();
    resetMatchState();
}

World::~World() {
    delete ballPos;
}

void World::resetMatchState() {
    ballVelX = 0.0f;
    ballVelY = 0.0f;
    ballAngle = 0;
    redScore = 0;
    blueScore = 0;
    matchClock = kMatchTicks;
    passTarget = 0;
    kickoffCountdown = kKickoffTicks;
}

Player::Player()
    : pos(new Vector()), target(new Vector()), homeSpot(new Vector()), prevPos(new Vector()) {}

Player::~Player() {
    delete pos;
    delete target;
    delete homeSpot;
    delete prevPos;
}

void Player::setHome(int newTeam, float x, float y) {
    team = newTeam;
    homeSpot->x = x;
    homeSpot->y = y;
}

Keeper::Keeper() : pos(new Vector()), target(new Vector()), homeSpot(new Vector()), kick(new Vector()) {}

Keeper::~Keeper() {
    delete pos;
    delete target;
    delete homeSpot;
    delete kick;
}

void Keeper::place(float x, float y) {
    homeSpot->x = x;
    pos->x = homeSpot->x;
    homeSpot->y = y;
    pos->y = homeSpot->y;
}

Game::Game() {
    camera = new Camera();
    world = new World();
    mouseScreen = new Vector();
    prevBallPos = new Vector();
    bounceVel = new Vector();
    for (int i = 0; i < kPlayerCount; ++i) {
        players[i] = new Player();
        players[i]->index = i;
        world->playerPos[i] = players[i]->pos;
        players[i]->world = world;
    }
    redKeeper = new Keeper();
    blueKeeper = new Keeper();
    redKeeper->world = world;
    blueKeeper->world = world;
    resetMatch();
    for (int k = 0; k < kDrawSlots; ++k) {
        drawOrder[k] = 1;
        drawDepth[k] = 0.0f;
    }
    state = kFirstMenuItem;
}

Game::~Game() {
    for (Player* const player : players) {
        delete player;
    }
    delete redKeeper;
    delete blueKeeper;
    delete world;
    delete mouseScreen;
    delete prevBallPos;
    delete bounceVel;
    delete camera;
}
