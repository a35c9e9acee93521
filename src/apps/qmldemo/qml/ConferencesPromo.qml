import QtQuick

// The meetings tab in the scene "promo".
ConferencesScene {
    scene: "promo"
}
