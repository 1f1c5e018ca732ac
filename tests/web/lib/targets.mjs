// What the layout checks share: a tap target's least size and the banner's strip.
import assert from 'node:assert/strict';

export const MIN_TARGET = 44;  // CSS px

export const overlaps = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The buttons of a panel (the tap targets whose path holds `part`) are drawn at least MIN_TARGET CSS px each way
// and clear of the banner.
export function checkDrawn(state, part, where) {
  const targets = (state.tapTargets ?? []).filter((t) => t.name.includes(part));
  assert.ok(targets.length > 0, `${where}: buttons of ${part}`);
  for (const target of targets) {
    const drawn = target.drawn;
    const name = `${where}: ${target.name} drawn ${JSON.stringify(drawn)}`;
    assert.ok(drawn.width >= MIN_TARGET - 0.5 && drawn.height >= MIN_TARGET - 0.5, `${name} is at least ${MIN_TARGET} CSS px`);
    if (state.banner) assert.ok(!overlaps(drawn, state.banner), `${name} lies clear of the banner`);
  }
}
