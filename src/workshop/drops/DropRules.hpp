#pragma once
// The routing table of the drop rules, in evaluation order, and the rule functions of each stage.

#include <span>
#include <string_view>

namespace engine {
class GameObject;
}
class collisionDetect;

struct DropRule {
    int number;
    std::string_view moved;   // empty: any moved object (the basket rule branches on it)
    std::string_view target;
    // The rule's effects; `variant` picks the row of its family's table (measurements, hands).
    void (*apply)(collisionDetect& target, engine::GameObject& moved, int variant);
    int variant = 0;
};

std::span<const DropRule> dropRules();

// Preparation (PreparationRules.cpp).
void measureRule(collisionDetect& target, engine::GameObject& tape, int zone);  // rules 1-3
void armMeasureRule(collisionDetect& target, engine::GameObject& tape, int);    // rule 4
void basketRule(collisionDetect& target, engine::GameObject& moved, int);       // rule 5
void toolToHandRule(collisionDetect& target, engine::GameObject& tool, int hand);  // rules 25, 26
void apronRule(collisionDetect& target, engine::GameObject& apron, int);        // rule 27

// Cutting (CuttingRules.cpp).
void sprayRule(collisionDetect& spot, engine::GameObject& spray, int spot_index);     // rules 6-8
void ironRule(collisionDetect& spot, engine::GameObject& iron, int spot_index);       // rules 9-11
void chalkPieceRule(collisionDetect& piece, engine::GameObject& chalk, int piece_index);  // rules 12-15
void pinRule(collisionDetect& spot, engine::GameObject& pin, int pin_index);          // rules 16-23
void scissorTableRule(collisionDetect& piece, engine::GameObject& table, int);        // rule 24
void scissorSpotRule(collisionDetect& spot, engine::GameObject& scissor, int cut_index);  // rules 28-31
