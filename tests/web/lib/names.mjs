// The names the page's state hook (window.orbulState, docs/web.md) uses for its layouts and buttons.
export const NAMES = {
  layouts: { start: 'Start', game: 'Game', gameOver: 'GameOver' },
  buttons: { play: 'play', restart: 'restart', tutorialClose: 'tutorialClose' },
};
