// The sums of Chromium CPU profiles (CDP's Profiler.stop): the milliseconds sampled in each function by its own
// time and including what it calls, idle and the engine's own time left out; with `under`, only the samples
// taken inside a function whose name holds that text.
import path from 'node:path';

export class ProfileTally {
  constructor(under = '') {
    this.under = under;
    this.self = new Map();
    this.total = new Map();
    this.sampledMs = 0;
  }

  add(profile) {
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    const parent = new Map();
    for (const n of profile.nodes) for (const c of n.children ?? []) parent.set(c, n.id);
    const nameOf = (n) => n.callFrame.functionName || `(anonymous ${path.basename(n.callFrame.url)})`;
    for (let i = 0; i < profile.samples.length; ++i) {
      const dt = (profile.timeDeltas[i + 1] ?? 0) / 1000;
      let id = profile.samples[i];
      const name = nameOf(byId.get(id));
      if (name === '(idle)' || name === '(program)') continue;
      if (this.under) {
        let inside = false;
        for (let at = id; at !== undefined && !inside; at = parent.get(at)) {
          inside = nameOf(byId.get(at)).includes(this.under);
        }
        if (!inside) continue;
      }
      this.sampledMs += dt;
      this.self.set(name, (this.self.get(name) ?? 0) + dt);
      const seen = new Set();  // a function on the stack twice counts once
      for (; id !== undefined; id = parent.get(id)) {
        const nm = nameOf(byId.get(id));
        if (seen.has(nm)) continue;
        seen.add(nm);
        this.total.set(nm, (this.total.get(nm) ?? 0) + dt);
      }
    }
  }

  // The `top` functions of each kind, each time shown by `format`, under `unit`.
  print(top, unit, format) {
    for (const [title, map] of [['own time', this.self], ['including callees', this.total]]) {
      console.log(`== ${title}, ${unit}`);
      for (const [name, v] of [...map].sort((a, b) => b[1] - a[1]).slice(0, top)) console.log(`${format(v)}  ${name}`);
    }
  }
}
